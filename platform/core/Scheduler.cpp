#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bi {

Scheduler::~Scheduler() {
    for (auto& r : running_)
        if (r->root) r->root.destroy();
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    auto r = std::make_unique<Running>();
    r->id = next_id_++;
    r->owner = &owner;
    r->owner_life = owner.lifetime();
    r->root = sequence.release();
    r->root.promise().state = &r->state;
    r->state.current = r->root;
    Running& ref = *r;
    running_.push_back(std::move(r));
    ++depth_;
    ref.state.current.resume();
    --depth_;
    settle(ref);
    const SequenceHandle handle{ref.id};
    if (depth_ == 0) collect();
    return handle;
}

void Scheduler::settle(Running& r) {
    if (r.state.failure) {
        try {
            std::rethrow_exception(std::exchange(r.state.failure, nullptr));
        } catch (const std::exception& e) {
            report_failure(log_, r.owner_life->alive ? r.owner : nullptr, "a sequence", e.what());
        } catch (...) {
            report_failure(log_, r.owner_life->alive ? r.owner : nullptr, "a sequence", "unknown exception");
        }
        r.stopped = true;
        return;
    }
    if (r.root.done()) {
        r.stopped = true;
        return;
    }
    switch (r.state.wait) {
        case WaitKind::scaled_seconds: r.state.wake_at = time_.time() + r.state.amount; break;
        case WaitKind::unscaled_seconds: r.state.wake_at = time_.unscaled_time() + r.state.amount; break;
        case WaitKind::next_frame: r.state.wake_frame = time_.frame_count() + 1; break;
        default: break;
    }
}

bool Scheduler::ready(Running& r) const {
    switch (r.state.wait) {
        case WaitKind::scaled_seconds: return time_.time() + Time::schedule_tolerance >= r.state.wake_at;
        case WaitKind::unscaled_seconds: return time_.unscaled_time() + Time::schedule_tolerance >= r.state.wake_at;
        case WaitKind::next_frame: return time_.frame_count() >= r.state.wake_frame;
        case WaitKind::until: {
            bool met = false;
            // A condition that throws is the sequence failing: it ends there.
            if (!guarded(log_, r.owner, "a sequence's wait condition", [&] { met = r.state.until(); }))
                r.stopped = true;
            return met;
        }
        case WaitKind::none: return true;
    }
    return true;
}

void Scheduler::stop(SequenceHandle handle) {
    for (auto& r : running_)
        if (r->id == handle.id) r->stopped = true;
    if (depth_ == 0) collect();
}

void Scheduler::stop_all(const Component& owner) {
    bool any = false;
    for (auto& r : running_)
        if (r->owner == &owner && !r->stopped) r->stopped = any = true;
    if (any && depth_ == 0) collect();
}

bool Scheduler::running(SequenceHandle handle) const {
    return std::any_of(running_.begin(), running_.end(), [&](const auto& r) { return r->id == handle.id && !r->stopped; });
}

size_t Scheduler::sequence_count() const {
    return size_t(std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->stopped; }));
}

void Scheduler::invoke(Component& owner, std::string method, double delay, double rate, bool repeating) {
    const TypeInfo* type = owner.type_info();
    if (!type || !type->methods.count(method)) {
        log_.error(owner.type_name() + " has no method named '" + method + "' to call later");
        return;
    }
    if (repeating && rate <= 0) {
        log_.warning(owner.type_name() + ": repeat rate of '" + method + "' must be above 0; calling it once");
        repeating = false;
    }
    calls_.push_back({&owner, owner.lifetime(), std::move(method), time_.time() + std::max(0.0, delay), rate, repeating});
}

void Scheduler::cancel(const Component& owner, std::string_view method) {
    for (auto& c : calls_)
        if (c.owner == &owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool Scheduler::invoking(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return c.owner == &owner && !c.cancelled && c.owner_life->alive && (method.empty() || c.method == method);
    });
}

void Scheduler::call(DelayedCall& c) {
    const auto& method = c.owner->type_info()->methods.at(c.method);
    guarded(log_, c.owner, c.method, [&] { method(*c.owner); });
}

void Scheduler::update() {
    ++depth_;
    // Sequences started during this walk run from the next frame on.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = *running_[i];
        if (r.stopped || !r.owner_life->alive || !ready(r)) continue;
        r.state.wait = WaitKind::none;
        r.state.current.resume();
        settle(r);
    }
    const double now = time_.time();
    const size_t call_count = calls_.size();
    for (size_t i = 0; i < call_count; ++i) {
        if (calls_[i].cancelled || !calls_[i].owner_life->alive || calls_[i].due > now + Time::schedule_tolerance)
            continue;
        if (calls_[i].repeating) calls_[i].due += calls_[i].rate;
        else calls_[i].cancelled = true;
        DelayedCall c = calls_[i];  // the call may add entries and move the list
        call(c);
    }
    --depth_;
    collect();
}

void Scheduler::collect() {
    for (auto& r : running_)
        if ((r->stopped || !r->owner_life->alive) && r->root) {
            r->root.destroy();
            r->root = {};
        }
    std::erase_if(running_, [](const auto& r) { return !r->root; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner_life->alive; });
}

}  // namespace bi
