#pragma once
// Work that waits on a thread of its own and then continues on the main thread. A task's waits
// count the engine's unscaled time, which the main thread publishes at the start of each frame,
// so a headless run steps them like every other wait and a test never sleeps. Tasks run in
// lockstep with the frames: a frame begins only once every task has reached its next wait or
// its end, so a stepped run does the same work at the same frames every time (a task is meant to
// wait and look, not to compute at length). When the engine goes, waiting tasks are woken, their
// waits answer false and their threads are joined; continuations not run by then are abandoned.

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace bi {

class WorkerTasks : public EngineSystem {
public:
    class Context {
    public:
        // Blocks until `seconds` of unscaled engine time have passed; false once the engine is
        // going (the task should then return at once).
        bool wait_seconds(double seconds);

    private:
        friend class WorkerTasks;
        explicit Context(WorkerTasks& tasks) : tasks_(tasks) {}
        WorkerTasks& tasks_;
    };

    explicit WorkerTasks(Engine& engine);
    ~WorkerTasks() override;

    // Runs `work` on a thread of its own; when it returns true, `then` runs on the main thread at
    // the start of a later frame. When `then` will never run (the work returned false or threw,
    // or the engine went first), `abandoned` runs instead, on whichever thread found out.
    void start(std::function<bool(Context&)> work, std::function<void()> then,
               std::function<void()> abandoned = {});
    size_t running() const;

    void on_input(Engine& engine) override;

private:
    struct Waiter {
        double until;
        bool released = false;
    };
    struct Due {
        std::function<void()> then, abandoned;
    };

    Engine& engine_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    double now_ = 0;
    bool stopping_ = false;
    size_t running_ = 0;
    size_t busy_ = 0;            // tasks neither waiting nor done: the next frame waits for them
    std::list<Waiter> waiters_;  // a list, so each waiter's place stays put
    std::vector<Due> finished_;  // continuations due on the main thread
    std::vector<std::jthread> threads_;
};

WorkerTasks& install_worker_tasks(Engine& engine);

}  // namespace bi
