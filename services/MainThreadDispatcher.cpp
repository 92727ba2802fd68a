#include "services/MainThreadDispatcher.h"

#include <exception>

#include "platform/core/Engine.h"
#include "services/VantrelRuntime.h"

namespace Orvella {

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? &runtime->dispatcher() : nullptr;
}

void MainThreadDispatcher::EnqueueSequence(bi::Sequence sequence) {
    // std::function wants a copyable action; the sequence moves in once.
    auto held = std::make_shared<bi::Sequence>(std::move(sequence));
    Enqueue([this, held] { start_sequence(std::move(*held)); });
}

void MainThreadDispatcher::on_frame() {
    std::lock_guard guard(_commands->lock);
    while (!_commands->actions.empty()) {
        Action action = std::move(_commands->actions.front());
        _commands->actions.pop_front();
        // One failing action must not hold back the rest of the queue.
        try {
            action();
        } catch (const std::exception& e) {
            engine().log().error(std::string(object_name) +
                                 ": a queued action failed: " + e.what());
        } catch (...) {
            engine().log().error(std::string(object_name) + ": a queued action failed");
        }
    }
}

}  // namespace Orvella
