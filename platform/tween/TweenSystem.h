#pragma once
// Tweens: a value of a target moved from its start to an end over a duration, with an ease,
// loops, a delay and a completion callback. The system owns every tween and advances them once a
// frame after the late updates, on scaled time (standing still under a time scale of 0) or on
// unscaled time for tweens marked so. Callers keep `Tween` handles, never the tween itself.
//
// Each tween holds its target as a Ref: a destroyed target ends its tweens silently, without a
// completion callback. A tween begins when its delay is over: the start value is read from the
// target then, unless `from` gave one, so a tween queued behind another starts where that one
// left off. Transform tweens target the game object; interface tweens target their component,
// so killing an object's tweens (`kill_all_of(object)`) leaves its image's fade running.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTrack.h"

namespace bi {

class CanvasGroup;
class Engine;
class GameObject;
class Graphic;
class Image;
class VirtualCamera;
enum class LogLevel;

// The value type a getter of `T` returns.
template <class Get, class T>
using TweenedValue = std::decay_t<std::invoke_result_t<Get&, T&>>;

class TweenSystem : public EngineSystem, public Trackable {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    // The ease a new tween gets until told otherwise.
    Ease default_ease() const { return default_ease_; }
    void set_default_ease(Ease ease) { default_ease_ = ease; }

    // Transforms. Scale and the "local" kinds work in the parent's space, move_to / rotate_to in
    // the world's. Rotations towards Euler degrees turn by `mode`; towards a quaternion the
    // shortest way; relative rotations add Euler degrees to the start (so 360 turns once).
    Tween scale_to(const Ref<GameObject>& target, const glm::vec3& end, float duration);
    Tween local_move_to(const Ref<GameObject>& target, const glm::vec3& end, float duration);
    Tween move_to(const Ref<GameObject>& target, const glm::vec3& end, float duration);
    Tween local_rotate_to(const Ref<GameObject>& target, const glm::vec3& end_degrees,
                          float duration, RotateMode mode = RotateMode::fast);
    Tween local_rotate_to(const Ref<GameObject>& target, const glm::quat& end, float duration);
    Tween rotate_to(const Ref<GameObject>& target, const glm::vec3& end_degrees, float duration,
                    RotateMode mode = RotateMode::fast);
    Tween rotate_to(const Ref<GameObject>& target, const glm::quat& end, float duration);

    // Punches and shakes of the local scale, rotation (Euler degrees) and position; each ends
    // exactly on the value it started from. See WobbleTrack.h for vibrato, elasticity and
    // randomness; shakes draw their directions from the engine's Random.
    Tween punch_scale(const Ref<GameObject>& target, const glm::vec3& punch, float duration,
                      int vibrato = 10, float elasticity = 1);
    Tween punch_rotation(const Ref<GameObject>& target, const glm::vec3& punch_degrees,
                         float duration, int vibrato = 10, float elasticity = 1);
    Tween punch_position(const Ref<GameObject>& target, const glm::vec3& punch, float duration,
                         int vibrato = 10, float elasticity = 1);
    Tween shake_scale(const Ref<GameObject>& target, const glm::vec3& strength, float duration,
                      int vibrato = 10, float randomness = 90, bool fade_out = true);
    Tween shake_rotation(const Ref<GameObject>& target, const glm::vec3& strength_degrees,
                         float duration, int vibrato = 10, float randomness = 90,
                         bool fade_out = true);
    Tween shake_position(const Ref<GameObject>& target, const glm::vec3& strength, float duration,
                         int vibrato = 10, float randomness = 90, bool fade_out = true);

    // The interface: an element's alpha alone (its colour may change meanwhile), its whole
    // colour, a group's alpha, an image's fill amount.
    Tween fade(const Ref<Graphic>& target, float alpha, float duration);
    Tween fade(const Ref<CanvasGroup>& target, float alpha, float duration);
    Tween color_to(const Ref<Graphic>& target, const Color& end, float duration);
    Tween fill_to(const Ref<Image>& target, float amount, float duration);

    Tween follow_offset_to(const Ref<VirtualCamera>& target, const glm::vec3& end, float duration);

    // Any float, 3D vector or colour of a target, through a getter `V(T&)` and a setter
    // `void(T&, V)`; the target is handed to both, so neither needs to keep a pointer to it.
    template <class T, class Get, class Set>
    Tween to(const Ref<T>& target, Get get, Set set, const TweenedValue<Get, T>& end,
             float duration) {
        using V = TweenedValue<Get, T>;
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, glm::vec3> ||
                          std::is_same_v<V, glm::vec4>,
                      "a property tween moves a float, a glm::vec3 or a colour");
        auto track = std::make_unique<detail::ValueTrack<V>>(
            [get](Trackable& t) -> V { return get(static_cast<T&>(t)); },
            [set](Trackable& t, const V& v) { set(static_cast<T&>(t), v); }, end);
        return add(Ref<Trackable>(target), "to", std::move(track), duration);
    }

    // Every live tween carrying `id` (an empty id reaches none).
    void restart_all(const TweenId& id);
    void kill_all(const TweenId& id, bool complete = false);
    // Every live tween whose target is `target`.
    void kill_all_of(const Trackable& target, bool complete = false);
    // Live tweens, paused and delayed ones included.
    size_t count() const;

    void after_late_update(Engine& engine) override;

private:
    friend class Tween;

    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<TweenEntry> entry;
    };

    Tween add(const Ref<Trackable>& target, const char* kind,
              std::unique_ptr<detail::TweenTrack> track, float duration);
    TweenEntry* find(uint32_t slot, uint32_t generation) const;

    bool alive(const TweenEntry& tween) const;
    void advance(TweenEntry& tween, float dt);
    bool begin(TweenEntry& tween);
    // Sets the target for the tween's clock, or for its end; false when that failed.
    bool show(TweenEntry& tween, bool at_end);
    void restart(TweenEntry& tween);
    void kill(TweenEntry& tween, bool complete);
    void finish(TweenEntry& tween);
    // Runs a call into the target or a callback; a failure is logged once and ends the tween.
    template <class F>
    bool guard(TweenEntry& tween, const char* stage, F&& call);
    void report(const TweenEntry& tween, LogLevel level, const std::string& what);
    // Calls `f` on every live tween, those `f` makes on the way excluded.
    template <class F>
    void each_live(F&& f);
    void sweep();

    Engine& engine_;
    Ease default_ease_ = Ease::out_quad;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    std::vector<uint32_t> order_;  // live slots in the order their tweens were made
};

// Adds the TweenSystem once; later calls return the one already there.
TweenSystem& install_tween(Engine& engine);

}  // namespace bi
