#pragma once
// The analytics service as the publisher package sees it: an asynchronous check that its
// dependencies are available (answered on a worker thread), named events with or without
// parameters, and the standard app-open event. Safe to call from any thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/external/ServiceEvent.h"

namespace bi {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
std::string_view to_string(DependencyStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    static constexpr std::string_view app_open_event = "app_open";

    // `done` runs once, on a worker thread, with the result of the check.
    virtual void check_dependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void log_event(std::string_view name,
                           std::vector<ServiceParameter> parameters = {}) = 0;
    void log_app_open() { log_event(app_open_event); }
};

}  // namespace bi
