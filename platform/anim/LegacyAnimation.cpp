/*
 * Plays one clip at a time from a shared controller and writes its pose to the objects below its
 * own. play() picks a clip index and resets the clock, then each advance() moves the clock and
 * applies the pose through the binding. Both first compare `clips` with the controller last bound
 * and bind again when it was swapped, so the index always belongs to bound_.
 */
#include "platform/anim/LegacyAnimation.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bi {

void LegacyAnimation::play() {
    play(clip);
}

bool LegacyAnimation::play(std::string_view name) {
    if (clips != bound_) bind();
    const int index = bound_ ? bound_->find_clip(name) : -1;
    // A failed request leaves a clip that is already playing untouched.
    if (index < 0) {
        engine().log().error(
            "LegacyAnimation on '" + game_object().path() + "': cannot play \"" +
            std::string(name) + "\": " +
            (bound_ ? bound_->name() + " has no such clip" : std::string("there are no clips")));
        return false;
    }
    playing_ = index;
    time_ = 0;
    return true;
}

void LegacyAnimation::stop() {
    playing_ = -1;
}

bool LegacyAnimation::is_playing(std::string_view name) const {
    // An index of 0 or more is set only after a lookup in bound_, so bound_ is not null here.
    return playing_ >= 0 && bound_->clips()[size_t(playing_)].name == name;
}

void LegacyAnimation::advance(float delta) {
    if (clips != bound_) bind();
    if (playing_ < 0 || delta <= 0) return;
    const AnimationClip& c = bound_->clips()[size_t(playing_)];
    time_ += delta;
    if (time_ >= c.length) {
        if (c.loop && c.length > 0) {
            // Keeps the overshoot so the loop stays in time: with a length of 0.5, a clock of 0.65
            // becomes 0.15.
            time_ = std::fmod(time_, c.length);
        } else {
            // The clock is held at the end and the pose is still applied below, so the last frame
            // is shown exactly even when delta jumps past it. Later updates return early and leave
            // it in place.
            time_ = c.length;
            playing_ = -1;
        }
    }
    binding_.apply(&c, time_, nullptr, 0, 0);
}

void LegacyAnimation::on_enabled() {
    if (AnimationSystem* system = engine().system<AnimationSystem>()) system->add(*this);
    if (play_automatically && !clip.empty()) play();
}

void LegacyAnimation::on_disabled() {
    if (AnimationSystem* system = engine().system<AnimationSystem>()) system->remove(*this);
    stop();
}

// Drops the playing clip, as its index means nothing in another controller. The targets' present
// pose becomes the new rest pose.
void LegacyAnimation::bind() {
    bound_ = clips;
    binding_ = {};
    playing_ = -1;
    if (bound_)
        binding_.bind(game_object(), *bound_, engine().log(),
                      "LegacyAnimation on '" + game_object().path() + "'");
}

void LegacyAnimation::reflect(TypeBuilder<LegacyAnimation>& t) {
    t.field("clips", &LegacyAnimation::clips);
    t.field("clip", &LegacyAnimation::clip);
    t.field("playAutomatically", &LegacyAnimation::play_automatically);
}

}  // namespace bi
