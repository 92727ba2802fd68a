// The animator's state machine. One update: the current state (and during a cross-fade the next
// one) moves on by the step times the state's speed, collecting the events whose time it
// passed; a finished fade makes the next state current, otherwise the transitions are tried
// (anyState first, then the current state's, in file order) and the first one ready is taken;
// then the pose is written and, last of all, the events are called, because their receivers may
// change or destroy this animator.

#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"

namespace bi {

// The names stand in the order of the enumerators, so a new mode needs its name at the matching
// position.
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr const char* const names[] = {"normal", "unscaledTime"};
    static constexpr size_t count = std::size(names);
};

// On failure the previous controller stays and keeps playing. On success bind runs even if the
// same controller is loaded again, so playback restarts; triggers already set survive.
bool Animator::set_controller(const std::string& path) {
    std::string why;
    auto loaded = engine().assets().load<AnimatorController>(path, why);
    if (!loaded) {
        engine().log().error(who() + ": cannot use the controller " + why);
        return false;
    }
    controller = std::move(loaded);
    bind();
    return true;
}

// With no controller there is nothing to check against, so the name is kept for whichever
// controller comes later. Setting a trigger twice before it is taken counts once, because the
// names form a set.
void Animator::set_trigger(std::string_view name) {
    if (controller && !controller->has_trigger(name)) {
        report_once("trigger " + std::string(name), LogLevel::warning,
                    who() + ": " + controller->name() + " has no transition on the trigger \"" +
                        std::string(name) + "\"");
        return;
    }
    triggers_.emplace(name);
}

void Animator::reset_trigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::is_trigger_set(std::string_view name) const {
    return triggers_.contains(name);
}

// A controller assigned directly to the field is bound first, so the index found belongs to the
// states that will be played. An unknown name leaves the current state running.
void Animator::play(std::string_view state) {
    if (controller != bound_) bind();
    const int index = bound_ ? bound_->find_state(state) : -1;
    if (index < 0) {
        engine().log().error(who() + ": cannot play \"" + std::string(state) + "\": " +
                             (bound_ ? bound_->name() + " has no such state"
                                     : std::string("there is no controller")));
        return;
    }
    enter(index);
}

const std::string& Animator::name_of(const Playhead& p) const {
    static const std::string none;
    const AnimatorState* s = state_of(p);
    return s ? s->name : none;
}

float Animator::normalized_time() const {
    const AnimatorState* s = state_of(current_);
    return s ? float(current_.time / s->length) : 0.f;
}

// A zero step returns before transitions are tried, so a trigger set while time stands still waits
// for the next real step.
void Animator::advance(float delta) {
    if (controller != bound_) bind();
    const double step = double(delta) * double(std::max(speed, 0.f));
    if (current_.state < 0 || step <= 0) return;
    move(current_, step);
    // Both playheads run during a fade, which is timed without the states' own speeds. The next
    // playhead is copied whole, so the new state goes on from the time it reached while fading in.
    // With a fade of 0.25 and steps of 0.1, the third update ends it, and transitions are tried
    // again from the fourth.
    if (in_transition()) {
        move(next_, step);
        fade_elapsed_ += step;
        if (fade_elapsed_ >= fade_duration_) {
            current_ = next_;
            next_ = {};
        }
    } else {
        try_transitions();
    }
    apply_pose();
    // The list is emptied before any receiver runs, and nothing may touch members after this call,
    // since a receiver can destroy the animator.
    if (!fired_.empty()) dispatch(std::exchange(fired_, {}));
}

void Animator::on_enabled() {
    if (AnimationSystem* system = engine().system<AnimationSystem>()) system->add(*this);
    if (restart_) {
        restart_ = false;
        triggers_.clear();
        if (bound_) enter(bound_->default_state());
    }
    if (controller != bound_) bind();
}

// An inactive object marks a restart for the next enabling; switching off only the component does
// not, so it resumes where it stopped.
void Animator::on_disabled() {
    if (AnimationSystem* system = engine().system<AnimationSystem>()) system->remove(*this);
    if (!game_object().active_in_hierarchy()) restart_ = true;
}

// Without a controller both playheads stay at state -1, which makes advance return early.
void Animator::bind() {
    bound_ = controller;
    binding_ = {};
    current_ = next_ = {};
    if (!bound_) return;
    binding_.bind(game_object(), *bound_, engine().log(), who());
    enter(bound_->default_state());
}

void Animator::enter(int state) {
    current_ = {state, 0, true};
    next_ = {};
}

const AnimatorState* Animator::state_of(const Playhead& p) const {
    return bound_ && p.state >= 0 ? &bound_->states()[size_t(p.state)] : nullptr;
}

// Collects events in the span after `from` up to and including `to`. For a looping state of length
// 2 with an event at 0.5, moving from 1.9 to 2.6 starts at k = ceil(1.4 / 2) = 1, fires at 2.5 and
// stops at 4.5. A long step fires once per pass. The playhead must have a state.
void Animator::move(Playhead& p, double seconds) {
    const AnimatorState& s = *state_of(p);
    const double from = p.time, to = from + seconds * s.speed;
    const bool from_included = p.fresh;
    p.time = to;
    p.fresh = false;
    for (const AnimationEvent& e : s.events) {
        // The passes of a looping state: the event falls due at k * length + time.
        double k = s.loop ? std::max(0.0, std::ceil((from - e.time) / s.length)) : 0.0;
        for (;; ++k) {
            const double at = k * s.length + e.time;
            if (at > to) break;
            // An event exactly at `from` was already collected by the previous move, except on the
            // first move after entering, when nothing has been collected yet.
            if (at > from || (from_included && at == from))
                fired_.push_back({at, e.method, s.name});
            if (!s.loop) break;
        }
    }
}

// With neither a trigger nor an exit time a transition is ready at once. Time is not wrapped, so
// an exit time of 0.9 still holds at 1.2, in the second loop.
bool Animator::ready(const StateTransition& t) const {
    return (t.trigger.empty() || triggers_.contains(t.trigger)) &&
           (!t.has_exit_time || normalized_time() >= t.exit_time);
}

// The first ready transition wins and only its own trigger is used up; others stay set for later
// updates.
void Animator::try_transitions() {
    const StateTransition* taken = nullptr;
    for (const StateTransition& t : bound_->any_state_transitions())
        if (!taken && ready(t)) taken = &t;
    for (const StateTransition& t : state_of(current_)->transitions)
        if (!taken && ready(t)) taken = &t;
    if (!taken) return;
    if (!taken->trigger.empty()) reset_trigger(taken->trigger);
    next_ = {taken->to_state, 0, true};
    fade_elapsed_ = 0;
    fade_duration_ = taken->duration;
    // Without a duration the switch is immediate, and the pose written in this same update is
    // already the new state's start.
    if (fade_duration_ <= 0) {
        current_ = next_;
        next_ = {};
    }
}

const AnimationClip* Animator::clip_of(const Playhead& p) const {
    const AnimatorState* s = state_of(p);
    return s && s->clip_index >= 0 ? &bound_->clips()[size_t(s->clip_index)] : nullptr;
}

// Clip time follows the fraction of the state that has passed, so the two lengths may differ. At 5
// s in a state of length 2 with a 1 s clip, n is 2.5: looping gives 0.5 s, otherwise the clip
// holds at its end, 1 s.
float Animator::clip_seconds(const Playhead& p) const {
    const AnimationClip* clip = clip_of(p);
    if (!clip) return 0;
    const double n = p.time / state_of(p)->length;
    const double within = state_of(p)->loop ? n - std::floor(n) : std::min(n, 1.0);
    return float(within * clip->length);
}

// The weight is the next clip's share: 0.1 s into a 0.25 s fade gives 0.4. Outside a fade it is 0
// and the next clip is null.
void Animator::apply_pose() {
    const float weight =
        in_transition() && fade_duration_ > 0 ? float(fade_elapsed_ / fade_duration_) : 0.f;
    binding_.apply(clip_of(current_), clip_seconds(current_), clip_of(next_), clip_seconds(next_),
                   weight);
}

// Events due at the same time keep the order they were collected in. The list is a local value and
// the animator is looked up again before each event, so once a receiver destroys it the remaining
// events are dropped.
void Animator::dispatch(std::vector<FiredEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const FiredEvent& a, const FiredEvent& b) { return a.at < b.at; });
    const Ref<Animator> self(this);
    for (const FiredEvent& e : events) {
        Animator* animator = self.get();
        if (!animator) return;
        if (!animator->send(e.method))
            animator->report_once("event " + e.method, LogLevel::error,
                                  animator->who() + ": state \"" + e.state +
                                      "\" has an event calling \"" + e.method +
                                      "\", which no component of this object has");
    }
}

// Receivers are gathered before the first call because a call may add or destroy components; one
// destroyed meanwhile is skipped. The result tells whether any component had the method, not
// whether it was still there to be called.
bool Animator::send(const std::string& method) {
    struct Receiver {
        Ref<Component> component;
        const std::function<void(Component&)>* call;
    };
    std::vector<Receiver> receivers;
    for (Component* c : game_object().get_components<Component>()) {
        const TypeInfo* type = c->type_info();
        if (!type) continue;
        if (auto it = type->methods.find(method); it != type->methods.end())
            receivers.push_back({Ref<Component>(c), &it->second});
    }
    Log& log = engine().log();
    for (const Receiver& r : receivers)
        if (Component* c = r.component.get()) guarded(log, c, method, [&] { (*r.call)(*c); });
    return !receivers.empty();
}

std::string Animator::who() const {
    return "Animator on '" + game_object().path() + "'";
}

// Keys carry a "trigger " or "event " prefix so equal names do not silence each other. They are
// kept when the controller changes, so a name already reported stays quiet under the new one.
void Animator::report_once(const std::string& key, LogLevel level, const std::string& line) {
    if (reported_.insert(key).second) engine().log().write(level, line);
}

// The playheads and triggers are not fields. A controller written through its field takes effect
// at the next enabling, advance or play, where it is compared with the bound one.
void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.field("updateMode", &Animator::update_mode);
    // Interface controls start animations by setting a trigger.
    t.method("set_trigger", &Animator::set_trigger);
}

}  // namespace bi
