#pragma once
// Plays an AnimatorController on its object: one layer of states, entered at the default state,
// moved on by triggers and exit times, cross-fading over a transition's duration, applying the
// clip pose to the child objects and calling the states' events by name. The AnimationSystem
// advances it after the frame updates, by the scaled delta (unscaled with `update_mode`).
//
// Triggers stay set until a transition takes them or `reset_trigger` clears them, even while no
// transition of the current state uses them. A trigger the controller never uses is refused
// with one warning.
//
// During a cross-fade the state being left is still the current one (`current_state_name`),
// the one being entered is `next_state_name`, and no other transition is tried until the fade
// ends. Disabling the animator freezes it where it is; deactivating its object starts it over
// from the default state with no trigger set when the object is active again. A step of zero
// seconds (time scale 0, speed 0) changes nothing.
//
// An event calls the named method (TypeBuilder::method) on every component of this object
// registered with it, enabled or not, once each time the state's time passes the event's, loops
// included; a method no component has is logged once per animator.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/PoseBinding.h"
#include "platform/core/Component.h"

namespace bi {

class AnimatorController;
enum class LogLevel;
struct AnimatorState;
struct StateTransition;
template <class T>
class TypeBuilder;

enum class AnimatorUpdateMode { normal, unscaled_time };

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // times every state's own speed; negative counts as 0
    AnimatorUpdateMode update_mode = AnimatorUpdateMode::normal;

    // Loads a controller file through the asset cache and starts it at its default state. A bad
    // file gives one error line naming the file, the place in it and the reason.
    bool set_controller(const std::string& path);

    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool is_trigger_set(std::string_view name) const;

    // Goes to `state` at once, from its start, ending any cross-fade.
    void play(std::string_view state);

    // Layer 0. Empty names without a controller (or a controller without states).
    const std::string& current_state_name() const { return name_of(current_); }
    bool is_in_state(std::string_view name) const { return current_state_name() == name; }
    // The current state's time over its length: 0.5 halfway, 2.5 halfway through the third loop.
    float normalized_time() const;
    bool in_transition() const { return next_.state >= 0; }
    const std::string& next_state_name() const { return name_of(next_); }

    // One update of `delta` seconds of its clock; the AnimationSystem calls it.
    void advance(float delta);

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(TypeBuilder<Animator>& t);

private:
    struct Playhead {
        int state = -1;
        double time = 0;    // seconds into the state, growing past its length
        bool fresh = true;  // not advanced yet since entered, so events at 0 are still due
    };
    struct FiredEvent {
        double at;  // when it fell due within this update, to call events in time order
        std::string method;
        std::string state;
    };

    void bind();
    void enter(int state);
    const AnimatorState* state_of(const Playhead& p) const;
    const std::string& name_of(const Playhead& p) const;
    void move(Playhead& p, double seconds);
    bool ready(const StateTransition& t) const;
    void try_transitions();
    const AnimationClip* clip_of(const Playhead& p) const;
    float clip_seconds(const Playhead& p) const;
    void apply_pose();
    void dispatch(std::vector<FiredEvent> events);
    bool send(const std::string& method);
    std::string who() const;
    void report_once(const std::string& key, LogLevel level, const std::string& line);

    std::shared_ptr<AnimatorController>
        bound_;  // the controller the playheads and binding belong to
    PoseBinding binding_;
    Playhead current_, next_;
    double fade_elapsed_ = 0, fade_duration_ = 0;
    std::set<std::string, std::less<>> triggers_;
    std::set<std::string, std::less<>> reported_;  // one log line each
    std::vector<FiredEvent> fired_;
    bool restart_ = false;  // the object was deactivated
};

}  // namespace bi
