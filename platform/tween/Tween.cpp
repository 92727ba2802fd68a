/*
 * Each call on a handle looks its tween up afresh in the TweenSystem and, while that tween is
 * live, reads or edits the one TweenEntry kept there. Setters and controls go through with(),
 * which skips the change when entry() finds nothing; restart() and kill() hand the entry on to the
 * system. The handle holds no tween state of its own, so its copies all act on the same tween.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenEntry.h"
#include "platform/tween/TweenSystem.h"

namespace bi {

Tween::Tween(TweenSystem& system, uint32_t slot, uint32_t generation)
    : system_(&system), slot_(slot), generation_(generation) {}

TweenEntry* Tween::entry() const {
    const TweenSystem* system = system_.get();
    // A default-made handle has no system, and find() turns down a generation left from an earlier
    // tween in the slot.
    return system ? system->find(slot_, generation_) : nullptr;
}

template <class F>
Tween Tween::with(F&& change) const {
    if (TweenEntry* e = entry()) change(*e);
    return *this;
}

bool Tween::is_playing() const {
    const TweenEntry* e = entry();
    return e && !e->paused;
}

Tween Tween::ease(Ease ease) const {
    return with([&](TweenEntry& e) { e.ease = ease; });
}

Tween Tween::loops(int count, LoopType type) const {
    return with([&](TweenEntry& e) {
        // advance() ends a tween only when `loops > 0`, so a stored 0 would repeat for ever.
        e.loops = count == 0 ? 1 : count;
        e.loop_type = type;
    });
}

Tween Tween::delay(float seconds) const {
    return with([&](TweenEntry& e) {
        // Negated so that NaN is caught along with negative numbers.
        if (!(seconds >= 0)) {
            system_->report(e, LogLevel::warning,
                            "delay " + std::to_string(seconds) + " is not 0 or more; using 0");
            seconds = 0;
        }
        e.delay = seconds;
        // Once started, the new delay only counts from the next restart().
        if (!e.started) e.delay_left = seconds;
    });
}

Tween Tween::unscaled(bool on) const {
    return with([&](TweenEntry& e) { e.unscaled = on; });
}

Tween Tween::relative(bool on) const {
    return with([&](TweenEntry& e) { e.relative = on; });
}

Tween Tween::id(TweenId id) const {
    return with([&](TweenEntry& e) { e.id = std::move(id); });
}

Tween Tween::on_complete(std::function<void()> callback) const {
    return with([&](TweenEntry& e) { e.on_complete = std::move(callback); });
}

Tween Tween::link(const Ref<Trackable>& owner) const {
    return with([&](TweenEntry& e) {
        e.owner = owner;
        // Set even for an empty `owner`, in which case the next advance() ends the tween.
        e.linked = true;
    });
}

Tween Tween::from(float value) const {
    return from_value(value);
}
Tween Tween::from(const glm::vec3& value) const {
    return from_value(value);
}
Tween Tween::from(const glm::vec4& value) const {
    return from_value(value);
}
Tween Tween::from(const glm::quat& value) const {
    return from_value(value);
}

Tween Tween::from_value(const detail::TweenValue& value) const {
    return with([&](TweenEntry& e) {
        if (!e.track->set_from(value))
            system_->report(e, LogLevel::warning,
                            "the from value is not of the kind this tween moves; ignored");
    });
}

void Tween::pause() const {
    with([](TweenEntry& e) { e.paused = true; });
}

void Tween::play() const {
    with([](TweenEntry& e) { e.paused = false; });
}

void Tween::restart() const {
    with([&](TweenEntry& e) { system_->restart(e); });
}

void Tween::kill(bool complete) const {
    with([&](TweenEntry& e) { system_->kill(e, complete); });
}

}  // namespace bi
