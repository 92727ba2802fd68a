/*
 * Runs sequences, which are coroutines, and delayed calls of named methods on behalf of
 * components. update resumes each sequence whose wait is over, then makes the calls that are due;
 * settle turns a wait just asked for into a time or frame that ready compares with later. Stopping
 * only marks an entry and sets dirty_, and collect does the destroying and erasing. It is held
 * back while depth_ is above 0, so no coroutine is destroyed while it runs and neither list
 * shrinks during a walk. Entries whose owner has died are skipped and collected the same way.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bi {

// start took the coroutine over with release(), and a coroutine handle frees nothing by itself, so
// the frames still held are destroyed here.
Scheduler::~Scheduler() {
    for (auto& r : running_)
        if (r->root) r->root.destroy();
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    // Allocated on its own because the promise keeps a pointer to its `state`, which must stay put
    // while running_ grows.
    auto r = std::make_unique<Running>();
    r->id = next_id_++;
    r->owner = &owner;
    r->owner_life = owner.lifetime();
    r->root = sequence.release();
    r->root.promise().state = &r->state;
    r->state.current = r->root;
    Running& ref = *r;
    running_.push_back(std::move(r));
    // The first stretch, up to the first wait, runs inside start. With depth_ raised, a sequence
    // that stops itself here is only marked, and destroyed after it has suspended.
    ++depth_;
    ref.state.current.resume();
    --depth_;
    settle(ref);
    // Taken before collect, which may delete `ref` if the sequence has already ended. The caller
    // then holds an id that running() answers with false.
    const SequenceHandle handle{ref.id};
    if (depth_ == 0) collect();
    return handle;
}

void Scheduler::report(Running& r) {
    try {
        std::rethrow_exception(std::exchange(r.state.failure, nullptr));
    } catch (const std::exception& e) {
        report_failure(log_, r.owner_life->alive ? r.owner : nullptr, "a sequence", e.what());
    } catch (...) {
        report_failure(log_, r.owner_life->alive ? r.owner : nullptr, "a sequence",
                       "unknown exception");
    }
}

void Scheduler::settle(Running& r) {
    if (r.state.failure) {
        report(r);
        r.stopped = dirty_ = true;
        return;
    }
    if (r.root.done()) {
        r.stopped = dirty_ = true;
        return;
    }
    // Waits count from the moment the sequence suspends: 2.5 scaled seconds asked for at time 10
    // give wake_at 12.5, and next_frame in frame 7 gives wake_frame 8. An `until` wait needs no
    // number, as ready asks its condition on each update.
    switch (r.state.wait) {
        case WaitKind::scaled_seconds:
            r.state.wake_at = time_.time() + r.state.amount;
            break;
        case WaitKind::unscaled_seconds:
            r.state.wake_at = time_.unscaled_time() + r.state.amount;
            break;
        case WaitKind::next_frame:
            r.state.wake_frame = time_.frame_count() + 1;
            break;
        default:
            break;
    }
}

bool Scheduler::ready(Running& r) {
    switch (r.state.wait) {
        case WaitKind::scaled_seconds:
            return time_.time() + Time::schedule_tolerance >= r.state.wake_at;
        case WaitKind::unscaled_seconds:
            return time_.unscaled_time() + Time::schedule_tolerance >= r.state.wake_at;
        case WaitKind::next_frame:
            return time_.frame_count() >= r.state.wake_frame;
        // This branch runs game code, so ready is more than a query. On a failure `met` stays
        // false, the sequence is not resumed, and collect removes it.
        case WaitKind::until: {
            bool met = false;
            // A condition that throws is the sequence failing: it ends there.
            if (!guarded(log_, r.owner, "a sequence's wait condition",
                         [&] { met = r.state.until(); }))
                r.stopped = dirty_ = true;
            return met;
        }
        case WaitKind::none:
            return true;
    }
    return true;
}

void Scheduler::stop(SequenceHandle handle) {
    for (auto& r : running_)
        if (r->id == handle.id) r->stopped = dirty_ = true;
    if (depth_ == 0) collect();
}

// Covers sequences only; the owner's delayed calls are ended by cancel.
void Scheduler::stop_all(const Component& owner) {
    bool any = false;
    for (auto& r : running_)
        if (r->owner == &owner && !r->stopped) r->stopped = any = dirty_ = true;
    if (any && depth_ == 0) collect();
}

bool Scheduler::running(SequenceHandle handle) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const auto& r) { return r->id == handle.id && !r->stopped; });
}

size_t Scheduler::sequence_count() const {
    return size_t(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->stopped; }));
}

void Scheduler::invoke(Component& owner, std::string method, double delay, double rate,
                       bool repeating) {
    const TypeInfo* type = owner.type_info();
    // Checked here so that call can use the found entry without testing it.
    if (!type || !type->methods.count(method)) {
        log_.error(owner.type_name() + " has no method named '" + method + "' to call later");
        return;
    }
    // Deactivation cancels the calls of an object, so an inactive one takes none (as sequences).
    if (!owner.game_object().active_in_hierarchy()) {
        log_.warning("Cannot call '" + method + "' of " + owner.type_name() + " on '" +
                     owner.game_object().path() + "' later: the object is inactive");
        return;
    }
    // With a rate of 0, `due` would never move forward and the call would repeat on every update.
    if (repeating && rate <= 0) {
        log_.warning(owner.type_name() + ": repeat rate of '" + method +
                     "' must be above 0; calling it once");
        repeating = false;
    }
    calls_.push_back({&owner, owner.lifetime(), std::move(method),
                      time_.time() + std::max(0.0, delay), rate, repeating});
}

void Scheduler::cancel(const Component& owner, std::string_view method) {
    // An empty name matches every call of the owner. Entries are only marked, so a method may
    // cancel calls while update walks the list; the next collect erases them.
    for (auto& c : calls_)
        if (c.owner == &owner && (method.empty() || c.method == method))
            c.cancelled = dirty_ = true;
}

bool Scheduler::invoking(const Component& owner, std::string_view method) const {
    // A single call already reads as not invoking while its method runs, because update marks it
    // cancelled first.
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return c.owner == &owner && !c.cancelled && c.owner_life->alive &&
               (method.empty() || c.method == method);
    });
}

void Scheduler::call(Component& owner, const std::string& method) {
    // The registry's entry, not the list's: the call may add entries and move the list.
    const auto& entry = *owner.type_info()->methods.find(method);
    guarded(log_, &owner, entry.first, [&] { entry.second(owner); });
}

void Scheduler::update() {
    ++depth_;
    // Sequences started during this walk run from the next frame on.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // This reference survives sequences started by resume, since running_ holds pointers.
        // calls_ holds its entries by value, so `c` below does not have that protection.
        Running& r = *running_[i];
        // An owner's death does not set dirty_ by itself; without this, collect could return early
        // and keep the entry.
        if (!r.owner_life->alive) dirty_ = true;
        if (r.stopped || !r.owner_life->alive || !ready(r)) continue;
        if (r.state.wait == WaitKind::until) r.state.until = nullptr;  // let go of what it holds
        r.state.wait = WaitKind::none;
        r.state.current.resume();
        settle(r);
    }
    const double now = time_.time();
    // Calls added by the methods run below wait for the next update, even with a delay of 0.
    const size_t call_count = calls_.size();
    for (size_t i = 0; i < call_count; ++i) {
        DelayedCall& c = calls_[i];
        if (!c.owner_life->alive) dirty_ = true;
        if (c.cancelled || !c.owner_life->alive || c.due > now + Time::schedule_tolerance) continue;
        // Settled before the call, while `c` is still valid. The next time counts from the last
        // due time, not from now, and an entry runs at most once per update: due at 1.0 with rate
        // 0.5, an update at 2.2 runs it once and leaves 1.5, so the next update runs it again.
        if (c.repeating)
            c.due += c.rate;
        else
            c.cancelled = dirty_ = true;
        call(*c.owner, c.method);  // `c` may move from here on
    }
    --depth_;
    collect();
}

void Scheduler::collect() {
    // Only when something ended: a frame of waiting sequences costs no second walk.
    if (!dirty_) return;
    dirty_ = false;
    // Erasing a Running would not free its coroutine, so the frames are destroyed first and the
    // emptied handle marks what to erase.
    for (auto& r : running_)
        if ((r->stopped || !r->owner_life->alive) && r->root) {
            r->root.destroy();
            r->root = {};
        }
    std::erase_if(running_, [](const auto& r) { return !r->root; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner_life->alive; });
}

}  // namespace bi
