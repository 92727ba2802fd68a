// The tween system: tweens owned in slots and reached through generation-checked handles, so a
// handle of an ended tween reads as empty and never leads to freed memory; targets held as Refs,
// checked before every write, so a destroyed target ends its tweens. A tween's clock is the sum of
// its frame deltas since it began, in doubles, and its loop and progress are read off that sum,
// so a frame that crosses a loop boundary lands at the right place in the next loop.

#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/RotationTrack.h"
#include "platform/tween/TweenEntry.h"
#include "platform/tween/WobbleTrack.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace bi {

namespace {

// A time within this many seconds of a loop's end counts as there, so that a float delta summed
// to a duration (60 frames of 1/60 s) reaches it.
constexpr double boundary_slack = 1e-6;

using detail::RotationTrack;
using detail::ValueTrack;
using detail::Wobble;
using detail::WobbleTrack;

// The cast is unchecked, so a track built on the accessors below must have a GameObject as its
// target. The public calls see to that by taking a Ref<GameObject>.
Transform& transform_of(Trackable& t) {
    return static_cast<GameObject&>(t).transform();
}

glm::vec3 get_local_scale(Trackable& t) {
    return transform_of(t).local_scale();
}
void set_local_scale(Trackable& t, const glm::vec3& v) {
    transform_of(t).set_local_scale(v);
}
glm::vec3 get_local_position(Trackable& t) {
    return transform_of(t).local_position();
}
void set_local_position(Trackable& t, const glm::vec3& v) {
    transform_of(t).set_local_position(v);
}
glm::vec3 get_position(Trackable& t) {
    return transform_of(t).position();
}
void set_position(Trackable& t, const glm::vec3& v) {
    transform_of(t).set_position(v);
}
glm::quat get_local_rotation(Trackable& t) {
    return transform_of(t).local_rotation();
}
void set_local_rotation(Trackable& t, const glm::quat& q) {
    transform_of(t).set_local_rotation(q);
}
glm::quat get_rotation(Trackable& t) {
    return transform_of(t).rotation();
}
void set_rotation(Trackable& t, const glm::quat& q) {
    transform_of(t).set_rotation(q);
}

Wobble punch(const glm::vec3& strength, int vibrato, float elasticity) {
    return {.kind = Wobble::Kind::punch,
            .strength = strength,
            .vibrato = vibrato,
            .elasticity = elasticity};
}
Wobble shake(const glm::vec3& strength, int vibrato, float randomness, bool fade_out) {
    return {.kind = Wobble::Kind::shake,
            .strength = strength,
            .vibrato = vibrato,
            .randomness = randomness,
            .fade_out = fade_out};
}

// A local transform channel a punch or shake moves. The six wobbles differ only in channel and
// wobble, so the track is made in one place.
template <class V>
struct LocalChannel {
    // Plain function pointers, so the three channels below can be constants.
    V (*get)(Trackable&);
    void (*set)(Trackable&, const V&);
};
constexpr LocalChannel<glm::vec3> local_scale{get_local_scale, set_local_scale};
constexpr LocalChannel<glm::quat> local_rotation{get_local_rotation, set_local_rotation};
constexpr LocalChannel<glm::vec3> local_position{get_local_position, set_local_position};

// V follows from the channel: a rotation gets a WobbleTrack over quaternions, while its strength
// stays a glm::vec3 of Euler degrees.
template <class V>
std::unique_ptr<detail::TweenTrack> wobble(const LocalChannel<V>& channel, const Wobble& w) {
    return std::make_unique<WobbleTrack<V>>(channel.get, channel.set, w);
}

// "'Canvas/Coin'" for log lines; the target may be an object or a component.
std::string describe(const Trackable* target) {
    // A tween can be reported on after its target is gone, so null needs a text of its own.
    if (!target) return "a destroyed target";
    if (const auto* object = dynamic_cast<const GameObject*>(target))
        return "'" + object->path() + "'";
    if (const auto* component = dynamic_cast<const Component*>(target))
        return component->type_name() + " on '" + component->game_object().path() + "'";
    return "a target";
}

}  // namespace

// Exceptions stop here, so one failing target or callback does not keep the other tweens from
// advancing in the same frame. Callers must check the result: false means the tween is already
// marked killed.
template <class F>
bool TweenSystem::guard(TweenEntry& tween, const char* stage, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        report(tween, LogLevel::error, std::string("failed in ") + stage + ": " + e.what());
    } catch (...) {
        report(tween, LogLevel::error, std::string("failed in ") + stage + ": unknown exception");
    }
    // Only marked, not freed, because callers up the stack still hold a reference to the entry;
    // sweep() frees it later.
    tween.killed = true;
    return false;
}

template <class F>
void TweenSystem::each_live(F&& f) {
    // By index: `f` may make tweens (a completion callback), which must not move what is visited.
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
        // `f` may grow slots_ and move its elements, but each entry is its own heap object, so
        // this reference holds. The entry is never null, since sweep() drops a slot from order_ as
        // it empties it.
        TweenEntry& tween = *slots_[order_[i]].entry;
        if (!tween.killed) f(tween);
    }
}

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}
// Defined here because destroying the slots needs the complete TweenEntry, which the header only
// declares.
TweenSystem::~TweenSystem() = default;

// Like the other calls that make tweens, this only packs a getter, a setter and an end value into
// a track. The target is first read in begin(), once the delay is over.
Tween TweenSystem::scale_to(const Ref<GameObject>& target, const glm::vec3& end, float duration) {
    return add(target, "scale_to",
               std::make_unique<ValueTrack<glm::vec3>>(get_local_scale, set_local_scale, end),
               duration);
}

Tween TweenSystem::local_move_to(const Ref<GameObject>& target, const glm::vec3& end,
                                 float duration) {
    return add(target, "local_move_to",
               std::make_unique<ValueTrack<glm::vec3>>(get_local_position, set_local_position, end),
               duration);
}

Tween TweenSystem::move_to(const Ref<GameObject>& target, const glm::vec3& end, float duration) {
    return add(target, "move_to",
               std::make_unique<ValueTrack<glm::vec3>>(get_position, set_position, end), duration);
}

Tween TweenSystem::local_rotate_to(const Ref<GameObject>& target, const glm::vec3& end_degrees,
                                   float duration, RotateMode mode) {
    return add(
        target, "local_rotate_to",
        std::make_unique<RotationTrack>(get_local_rotation, set_local_rotation, end_degrees, mode),
        duration);
}

// There is no `mode` here, because a quaternion gives an orientation and cannot tell 360 degrees
// from none.
Tween TweenSystem::local_rotate_to(const Ref<GameObject>& target, const glm::quat& end,
                                   float duration) {
    return add(target, "local_rotate_to",
               std::make_unique<RotationTrack>(get_local_rotation, set_local_rotation, end),
               duration);
}

Tween TweenSystem::rotate_to(const Ref<GameObject>& target, const glm::vec3& end_degrees,
                             float duration, RotateMode mode) {
    return add(target, "rotate_to",
               std::make_unique<RotationTrack>(get_rotation, set_rotation, end_degrees, mode),
               duration);
}

Tween TweenSystem::rotate_to(const Ref<GameObject>& target, const glm::quat& end, float duration) {
    return add(target, "rotate_to",
               std::make_unique<RotationTrack>(get_rotation, set_rotation, end), duration);
}

Tween TweenSystem::punch_scale(const Ref<GameObject>& target, const glm::vec3& punch_by,
                               float duration, int vibrato, float elasticity) {
    return add(target, "punch_scale", wobble(local_scale, punch(punch_by, vibrato, elasticity)),
               duration);
}

Tween TweenSystem::punch_rotation(const Ref<GameObject>& target, const glm::vec3& punch_degrees,
                                  float duration, int vibrato, float elasticity) {
    return add(target, "punch_rotation",
               wobble(local_rotation, punch(punch_degrees, vibrato, elasticity)), duration);
}

Tween TweenSystem::punch_position(const Ref<GameObject>& target, const glm::vec3& punch_by,
                                  float duration, int vibrato, float elasticity) {
    return add(target, "punch_position",
               wobble(local_position, punch(punch_by, vibrato, elasticity)), duration);
}

Tween TweenSystem::shake_scale(const Ref<GameObject>& target, const glm::vec3& strength,
                               float duration, int vibrato, float randomness, bool fade_out) {
    return add(target, "shake_scale",
               wobble(local_scale, shake(strength, vibrato, randomness, fade_out)), duration);
}

Tween TweenSystem::shake_rotation(const Ref<GameObject>& target, const glm::vec3& strength_degrees,
                                  float duration, int vibrato, float randomness, bool fade_out) {
    return add(target, "shake_rotation",
               wobble(local_rotation, shake(strength_degrees, vibrato, randomness, fade_out)),
               duration);
}

Tween TweenSystem::shake_position(const Ref<GameObject>& target, const glm::vec3& strength,
                                  float duration, int vibrato, float randomness, bool fade_out) {
    return add(target, "shake_position",
               wobble(local_position, shake(strength, vibrato, randomness, fade_out)), duration);
}

Tween TweenSystem::fade(const Ref<Graphic>& target, float alpha, float duration) {
    return to(
        target, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; },
        alpha, duration);
}

Tween TweenSystem::fade(const Ref<CanvasGroup>& target, float alpha, float duration) {
    return to(
        target, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float a) { g.alpha = a; }, alpha, duration);
}

// Color must be the same type as glm::vec4 to pass the check in to(). All four channels are
// written, so with a fade running on the same element the tween made later wins the alpha, as it
// is advanced later.
Tween TweenSystem::color_to(const Ref<Graphic>& target, const Color& end, float duration) {
    return to(
        target, [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; },
        end, duration);
}

Tween TweenSystem::fill_to(const Ref<Image>& target, float amount, float duration) {
    return to(
        target, [](Image& i) { return i.fill_amount(); },
        [](Image& i, float a) { i.set_fill_amount(a); }, amount, duration);
}

Tween TweenSystem::follow_offset_to(const Ref<VirtualCamera>& target, const glm::vec3& end,
                                    float duration) {
    return to(
        target, [](VirtualCamera& c) { return c.follow_offset; },
        [](VirtualCamera& c, const glm::vec3& v) { c.follow_offset = v; }, end, duration);
}

// Makes the entry, puts it in a slot and returns the handle to it. The target is not touched, and
// a tween made by a callback during the frame's walk is first advanced in the next frame.
Tween TweenSystem::add(const Ref<Trackable>& target, const char* kind,
                       std::unique_ptr<detail::TweenTrack> track, float duration) {
    if (!target) {
        engine_.log().warning(std::string("tween ") + kind +
                              ": no tween made, the target is missing or destroyed");
        return {};
    }
    auto entry = std::make_unique<TweenEntry>();
    // Target and kind are set before the duration check because report() reads both.
    entry->target = target;
    entry->track = std::move(track);
    entry->kind = kind;
    entry->ease = default_ease_;
    // NaN fails this test as well and leaves the duration at its default of 0.
    if (duration >= 0) {
        entry->duration = duration;
    } else {
        report(*entry, LogLevel::warning,
               "duration " + std::to_string(duration) + " is not 0 or more; using 0");
    }

    uint32_t slot;
    // Reusing a freed slot is sound because sweep() has raised its generation, so handles to the
    // earlier tween no longer match.
    if (free_slots_.empty()) {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    } else {
        slot = free_slots_.back();
        free_slots_.pop_back();
    }
    slots_[slot].entry = std::move(entry);
    order_.push_back(slot);
    return Tween(*this, slot, slots_[slot].generation);
}

TweenEntry* TweenSystem::find(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
    TweenEntry* entry = slots_[slot].entry.get();
    // A killed entry keeps its slot and generation until sweep(), so the flag has to be checked
    // too for handles to read as empty at once.
    return entry && !entry->killed ? entry : nullptr;
}

void TweenSystem::restart_all(const TweenId& id) {
    // Two monostates compare equal, so without this return an empty id would match every tween
    // that was never given one.
    if (std::holds_alternative<std::monostate>(id)) return;
    each_live([&](TweenEntry& t) {
        // Variants are equal only when they hold the same type, so the int 5 does not match the
        // string "5".
        if (t.id == id) restart(t);
    });
}

void TweenSystem::kill_all(const TweenId& id, bool complete) {
    if (std::holds_alternative<std::monostate>(id)) return;
    each_live([&](TweenEntry& t) {
        if (t.id == id) kill(t, complete);
    });
}

void TweenSystem::kill_all_of(const Trackable& target, bool complete) {
    each_live([&](TweenEntry& t) {
        // Only the target counts; an owner set by link() is not looked at.
        if (t.target.get() == &target) kill(t, complete);
    });
}

size_t TweenSystem::count() const {
    size_t live = 0;
    // order_ still lists killed tweens until the next sweep().
    for (uint32_t slot : order_) live += slots_[slot].entry->killed ? 0 : 1;
    return live;
}

void TweenSystem::after_late_update(Engine& engine) {
    const float scaled = engine.time().delta();
    const float unscaled = engine.time().unscaled_delta();
    each_live([&](TweenEntry& t) {
        if (!t.paused) advance(t, t.unscaled ? unscaled : scaled);
    });
    // Runs after the walk because it frees entries and shortens order_, both of which each_live()
    // relies on while visiting.
    sweep();
}

bool TweenSystem::alive(const TweenEntry& tween) const {
    // `linked` tells a tween that was never linked, whose owner is empty too, from one whose owner
    // has been destroyed.
    return tween.target && (!tween.linked || tween.owner);
}

// Moves one tween on by a frame: liveness first, then the delay, the start, the clock, the target
// and last the completion. The target and owner are checked before anything is written, and a dead
// one ends the tween without a callback.
void TweenSystem::advance(TweenEntry& tween, float dt) {
    if (!alive(tween)) {
        tween.killed = true;
        return;
    }
    double step = dt;
    if (tween.delay_left > 0) {
        tween.delay_left -= step;
        if (tween.delay_left > boundary_slack) return;
        // Time left over from the delay goes into the first loop: with 0.01 s to wait and a frame
        // of 0.016 s, the tween starts 0.006 s in. The max covers a remainder within the slack,
        // which counts as a finished delay.
        step = std::max(0.0, -tween.delay_left);
        tween.delay_left = 0;
    }
    if (!tween.started && !begin(tween)) return;
    tween.elapsed += step;
    // The end is measured over all loops: 3 loops of 0.5 s are done at 1.5 s. With a duration of 0
    // this holds at once, so a finite tween finishes in the frame its delay ends.
    const bool done =
        tween.loops > 0 && tween.elapsed >= double(tween.duration) * tween.loops - boundary_slack;
    if (show(tween, done) && done) finish(tween);
}

// The relative option and the duration reach the track here and are not passed again, as begin()
// runs once per tween, even across restarts. `started` stays false on failure.
bool TweenSystem::begin(TweenEntry& tween) {
    const detail::TrackStart start{tween.relative, tween.duration, engine_.random()};
    tween.started = guard(tween, "start", [&] { tween.track->begin(*tween.target.get(), start); });
    return tween.started;
}

// Turns the clock into a loop number and a progress within it, then into what the track applies.
// With a duration of 0.5 and 1.25 s elapsed, loop is 2 and progress 0.5; an incremental tween then
// carries two whole changes plus the eased half.
bool TweenSystem::show(TweenEntry& tween, bool at_end) {
    const double duration = tween.duration;
    double loop = duration > 0 ? std::floor((tween.elapsed + boundary_slack) / duration) : 0;
    double progress = 1;
    if (at_end && tween.loops > 0) {
        // Counted from 0, so the last of 3 loops is 2. An endless tween has no last loop and ends
        // the one it is in.
        loop = tween.loops - 1;
    } else if (!at_end && duration > 0) {
        // The slack can round up into the next loop just before its boundary, which makes this
        // slightly negative; the clamp brings it back to 0.
        progress = std::clamp((tween.elapsed - loop * duration) / duration, 0.0, 1.0);
    }
    // Odd loops run backwards, so a yoyo of 2 loops ends on the start value. The progress is
    // flipped before easing, so the way back retraces the same curve.
    const bool backwards = tween.loop_type == LoopType::yoyo && int64_t(loop) % 2 == 1;
    const float share = ease_value(tween.ease, float(backwards ? 1 - progress : progress));
    const double carried = tween.loop_type == LoopType::incremental ? loop : 0;
    return guard(tween, "update", [&] { tween.track->apply(*tween.target.get(), carried, share); });
}

// `started` is left alone, so the start value taken by the first begin() is used again and not
// read anew from the target.
void TweenSystem::restart(TweenEntry& tween) {
    tween.delay_left = tween.delay;
    tween.elapsed = 0;
    tween.paused = false;
    // Before its first start a tween has no start value to show, so only its clock is reset.
    if (tween.started && alive(tween)) show(tween, false);
}

void TweenSystem::kill(TweenEntry& tween, bool complete) {
    if (tween.killed) return;
    // With a dead target or owner there is nothing to complete, so the tween ends without its
    // callback.
    if (!complete || !alive(tween)) {
        tween.killed = true;
        return;
    }
    // A tween still waiting out its delay has to begin first, or the track would have no start and
    // change to work from. If either step fails, guard() has already ended the tween and finish()
    // is skipped.
    if ((tween.started || begin(tween)) && show(tween, true)) finish(tween);
}

void TweenSystem::finish(TweenEntry& tween) {
    // Marked before the callback runs, so a kill or restart the callback makes through its own
    // handle finds nothing.
    tween.killed = true;
    // The callback is moved out of the entry, so it cannot run twice and what it captured is
    // released when this block ends.
    if (auto callback = std::exchange(tween.on_complete, nullptr))
        guard(tween, "completion callback", callback);
}

// Needs only the target and kind of the entry, so add() can call it before the entry has a slot. A
// line reads like "tween scale_to on 'Canvas/Coin': ...".
void TweenSystem::report(const TweenEntry& tween, LogLevel level, const std::string& what) {
    engine_.log().write(level, std::string("tween ") + tween.kind + " on " +
                                   describe(tween.target.get()) + ": " + what);
}

// Frees killed tweens and closes the gaps in order_ in place, keeping creation order: 4, 7, 2 with
// 7 killed becomes 4, 2. `kept` never passes the slot being read, so nothing unread is
// overwritten.
void TweenSystem::sweep() {
    size_t kept = 0;
    for (uint32_t slot : order_) {
        Slot& s = slots_[slot];
        if (s.entry->killed) {
            s.entry.reset();
            // Raised as the slot is freed, so handles to the ended tween stay empty when add()
            // fills it again.
            ++s.generation;
            free_slots_.push_back(slot);
        } else {
            order_[kept++] = slot;
        }
    }
    order_.resize(kept);
}

TweenSystem& install_tween(Engine& engine) {
    if (TweenSystem* existing = engine.system<TweenSystem>()) return *existing;
    return engine.add_system<TweenSystem>(engine);
}

}  // namespace bi
