/*
 * Each task gets its own thread, and one mutex guards the counters, the waiters and the finished
 * list. One condition variable serves both directions: tasks signal that `busy_` fell, and
 * `on_input` signals that waits were released. `on_input` holds the frame until `busy_` is 0,
 * publishes the new time, releases due waiters, then runs the finished tasks' continuations.
 */
#include "platform/core/WorkerTasks.h"

#include <exception>

#include "platform/core/Engine.h"

namespace bi {

bool WorkerTasks::Context::wait_seconds(double seconds) {
    WorkerTasks& t = tasks_;
    std::unique_lock lock(t.mutex_);
    // With `now_` at 2.0, a wait of 0.5 ends in the first frame whose time is 2.5 or more; a wait
    // of 0 still lasts until the next `on_input`.
    auto waiter = t.waiters_.insert(t.waiters_.end(), Waiter{t.now_ + seconds});
    --t.busy_;
    t.changed_.notify_all();
    t.changed_.wait(lock, [&] { return t.stopping_ || waiter->released; });
    t.waiters_.erase(waiter);  // a released waiter was counted busy again by the frame
    return !t.stopping_;
}

WorkerTasks::WorkerTasks(Engine& engine)
    : engine_(engine), now_(engine.time().realtime_since_startup()) {}

WorkerTasks::~WorkerTasks() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    threads_.clear();  // joins
    for (Due& due : finished_)
        if (due.abandoned) due.abandoned();
}

void WorkerTasks::start(std::function<bool(Context&)> work, std::function<void()> then,
                        std::function<void()> abandoned) {
    std::lock_guard lock(mutex_);
    // Counted before the thread exists, so the next frame cannot begin without waiting for it.
    ++running_;
    ++busy_;
    threads_.emplace_back([this, work = std::move(work), then = std::move(then),
                           abandoned = std::move(abandoned)]() mutable {
        Context context(*this);
        bool finished = false;
        try {
            finished = work(context);
        } catch (const std::exception& e) {
            engine_.log().error(std::string("a worker task failed: ") + e.what());
        }
        std::unique_lock lock(mutex_);
        --running_;
        --busy_;
        changed_.notify_all();
        if (finished) {
            finished_.push_back({std::move(then), std::move(abandoned)});
            return;
        }
        // `abandoned` runs unlocked, so it may call `start` or `running`, which take the mutex.
        lock.unlock();
        if (abandoned) abandoned();
    });
}

size_t WorkerTasks::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void WorkerTasks::on_input(Engine& engine) {
    std::vector<Due> due;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return busy_ == 0; });
        now_ = engine.time().realtime_since_startup();
        for (Waiter& w : waiters_)
            if (!w.released && now_ >= w.until) {
                w.released = true;
                // Counted here, not by the woken thread, which might wake so late that the next
                // frame would see 0 and go ahead without it.
                ++busy_;
            }
        // Swapped out so that continuations run without the lock and may start new tasks.
        due.swap(finished_);
    }
    changed_.notify_all();
    for (Due& d : due) guarded(engine.log(), nullptr, "worker task continuation", d.then);
}

WorkerTasks& install_worker_tasks(Engine& engine) {
    if (auto* existing = engine.system<WorkerTasks>()) return *existing;
    return engine.add_system<WorkerTasks>(engine);
}

}  // namespace bi
