#pragma once
// No exception reaches the frame loop: every call into a component goes through `guarded`,
// which logs the component, its object and the hook that failed, and lets play go on.

#include <exception>
#include <string_view>

namespace bi {

class Component;
class Log;

void report_failure(Log& log, const Component* component, std::string_view hook,
                    std::string_view reason);

template <class F>
bool guarded(Log& log, const Component* component, std::string_view hook, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        report_failure(log, component, hook, e.what());
    } catch (...) {
        report_failure(log, component, hook, "unknown exception");
    }
    return false;
}

}  // namespace bi
