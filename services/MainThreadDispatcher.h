#pragma once
// Runs work handed over from other threads on the main thread. `Enqueue` may be called from any
// thread; every frame the dispatcher runs the queued actions in order, under the queue's lock,
// until the queue is empty, so an action queued by a running action (the lock is re-entrant)
// runs in the same frame. Its object, "OrvellaMainThreadDispatcher", is made on first use (on
// the main thread) and kept across scene loads; its timed sequences carry the package's waits.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/core/Component.h"

namespace Orvella {

class MainThreadDispatcher : public bi::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* object_name = "OrvellaMainThreadDispatcher";

    // The queue itself, shared with whoever hands work over from another thread, so that it
    // outlives the component if the engine goes first.
    struct Commands {
        std::recursive_mutex lock;
        std::deque<Action> actions;
        void push(Action action) {
            std::lock_guard guard(lock);
            actions.push_back(std::move(action));
        }
    };

    // Made on first use; nullptr while the package does not run. Call it first on the main thread.
    static MainThreadDispatcher* Instance();

    void Enqueue(Action action) { _commands->push(std::move(action)); }
    // Queues an action that starts `sequence` on the dispatcher. Make it with a function whose
    // parameters carry what it needs: a lambda's captures would not outlive the call.
    void EnqueueSequence(bi::Sequence sequence);

    const std::shared_ptr<Commands>& commands() const { return _commands; }

    void on_frame() override;

private:
    std::shared_ptr<Commands> _commands = std::make_shared<Commands>();
};

}  // namespace Orvella
