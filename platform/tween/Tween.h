#pragma once
// A handle to one tween owned by the TweenSystem. It reads as empty (`valid()` false) once the
// tween was killed, completed, or its target destroyed, and every call on an empty handle does
// nothing, so a component may keep the handle of a tween that ended long ago.
//
// Options return the handle, so a tween is set up in one expression:
//   tweens.scale_to(badge, {2, 2, 2}, 0.3f).ease(Ease::out_back).loops(-1, LoopType::yoyo)
//         .delay(0.1f).on_complete(done).id("pulse");
// They are read when the tween starts (after its delay); ease, loops, ids and callbacks may also
// change while it runs.

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTrack.h"

namespace bi {

class TweenSystem;
struct TweenEntry;

// How each loop after the first begins: from the start again, backwards from where the last one
// ended, or from where the last one ended carrying on by the same change.
enum class LoopType { restart, yoyo, incremental };

// How a rotation tween towards Euler angles turns: the shortest way to the end orientation, or
// through every degree between the start's and the end's angles (so 360 on an axis is a turn).
enum class RotateMode { fast, beyond_360 };

// What restart_all / kill_all look tweens up by. An empty id matches no tween.
using TweenId = std::variant<std::monostate, int, std::string>;

class Tween {
public:
    Tween() = default;

    bool valid() const { return entry() != nullptr; }
    explicit operator bool() const { return valid(); }
    // Valid and not paused (it may still be waiting out its delay).
    bool is_playing() const;

    Tween ease(Ease ease) const;
    // `count` plays in all (0 counts as 1); a negative count repeats for ever.
    Tween loops(int count, LoopType type = LoopType::restart) const;
    Tween delay(float seconds) const;
    // Runs on unscaled time, so a time scale of 0 does not stop it.
    Tween unscaled(bool on = true) const;
    // The end value is a change added to the start (position, rotation and the other "to"
    // tweens; punches and shakes are relative anyway).
    Tween relative(bool on = true) const;
    Tween id(TweenId id) const;
    // Called once, after the last loop; not when killed without completing.
    Tween on_complete(std::function<void()> callback) const;
    // The tween also ends, silently, once `owner` is destroyed: link it to the component whose
    // members its callback touches.
    Tween link(const Ref<Trackable>& owner) const;
    // The start value, instead of the target's value when the tween starts. Rotations take Euler
    // degrees or a quaternion; a value of the wrong kind is logged and ignored.
    Tween from(float value) const;
    Tween from(const glm::vec3& value) const;
    Tween from(const glm::vec4& value) const;
    Tween from(const glm::quat& value) const;

    void pause() const;
    void play() const;
    // From the beginning again, delay included, and playing; the target goes back to the start
    // value at once.
    void restart() const;
    // Ends the tween; with `complete` the target jumps to the end value and the completion
    // callback runs.
    void kill(bool complete = false) const;

private:
    friend class TweenSystem;
    Tween(TweenSystem& system, uint32_t slot, uint32_t generation);
    TweenEntry* entry() const;
    Tween from_value(const detail::TweenValue& value) const;
    template <class F>
    Tween with(F&& change) const;

    Ref<TweenSystem> system_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<LoopType> {
    static constexpr const char* const names[] = {"restart", "yoyo", "incremental"};
    static constexpr size_t count = std::size(names);
};
template <>
struct EnumNames<RotateMode> {
    static constexpr const char* const names[] = {"fast", "beyond_360"};
    static constexpr size_t count = std::size(names);
};

}  // namespace bi
