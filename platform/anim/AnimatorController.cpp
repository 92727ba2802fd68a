// Controller files: the fields are read with the engine's field codecs (types and unknown keys
// reported at their JSON pointer, as in scene files), then every name is linked to its index and
// every value is checked, so an animator at run time never meets a dangling name.

#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/PlainJson.h"

namespace bi {

namespace {

// nlohmann's message without its "[json.exception.parse_error.101] " prefix.
std::string parse_reason(const Json::parse_error& e) {
    std::string what = e.what();
    // The first "] " closes the prefix and the 2 steps over both characters; a message without one
    // is returned whole.
    const auto end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

// Compares each name with those before it, so a duplicate is reported at its later entry: for Run,
// Idle, Run the error points at index 2. An empty name fails too, which keeps every later lookup
// by name unambiguous. T needs a string member `name`.
template <class T>
bool unique_names(const std::vector<T>& list, const char* kind, ReadContext& ctx) {
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope item(ctx, i);
        ReadContext::Scope name(ctx, "name");
        if (list[i].name.empty()) return ctx.fail(std::string("a ") + kind + " needs a name");
        for (size_t k = 0; k < i; ++k)
            if (list[k].name == list[i].name)
                return ctx.fail("another " + std::string(kind) + " is named \"" + list[i].name +
                                "\"");
    }
    return true;
}

}  // namespace

// Works in three stages: text to JSON, JSON to fields, then finish_read to link and check. `why`
// is written only on failure, and a failure at any stage drops the half-built controller, so
// callers get a fully linked one or nullptr.
std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text,
                                                              const std::string& name,
                                                              std::string& why) {
    Json j;
    // Our files take the quick reader; the rest get the full parser and its words for what is
    // wrong.
    constexpr int max_nesting = 64;
    // A refusal here is not an error yet: the full parser has the last word, and text it accepts
    // carries on with its result.
    if (!parse_plain_json(text, j, max_nesting)) {
        try {
            j = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& e) {
            why = name + ": /: malformed JSON: " + parse_reason(e);
            return nullptr;
        }
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = name;
    ReadContext ctx;
    // finish_read runs only when the fields were read without error, since it indexes the JSON
    // arrays in step with the vectors filled from them. Its result can be ignored because every
    // failure is also recorded in ctx, which is tested next.
    if (!j.is_object())
        ctx.fail("a controller file holds an object");
    else if (record_fields<AnimatorController>().read_object(controller.get(), j, ctx))
        controller->finish_read(j, ctx);
    if (ctx.failed()) {
        why = name + ": " + ctx.error();
        return nullptr;
    }
    return controller;
}

// Links in order of dependence: clips first, because states take their index, length and loop from
// them; then each state's own values; then transitions; the default state last. `j` must be the
// JSON the fields were read from, so that element i of an array matches element i of its vector.
// Stops at the first failure.
bool AnimatorController::finish_read(const Json& j, ReadContext& ctx) {
    {
        ReadContext::Scope at(ctx, "clips");
        if (!unique_names(clips_, "clip", ctx)) return false;
        for (size_t i = 0; i < clips_.size(); ++i) {
            ReadContext::Scope item(ctx, i);
            // The key is known to exist here, because the loop body runs only when clips were read
            // from it.
            if (!clips_[i].finish_read(j.at("clips").at(i), ctx)) return false;
            for (ClipTrack& track : clips_[i].tracks) {
                // Paths shared between clips get one slot. Tracks on Body, Body/ArmL and Body
                // again give targets 0, 1 and 0, and a list of two paths.
                auto it = std::find(targets_.begin(), targets_.end(), track.path);
                // Taken before the push_back, which may invalidate `it`. For a new path `it` is
                // the end, so the index equals the old size, exactly where the path is then added.
                track.target = int(it - targets_.begin());
                if (it == targets_.end()) targets_.push_back(track.path);
            }
        }
    }
    {
        ReadContext::Scope at(ctx, "states");
        if (!unique_names(states_, "state", ctx)) return false;
        for (size_t i = 0; i < states_.size(); ++i) {
            ReadContext::Scope item(ctx, i);
            AnimatorState& s = states_[i];
            const Json& js = j.at("states").at(i);
            const AnimationClip* clip = nullptr;
            if (!s.clip.empty()) {
                ReadContext::Scope field(ctx, "clip");
                s.clip_index = find_clip(s.clip);
                if (s.clip_index < 0) return ctx.fail("no clip named \"" + s.clip + "\"");
                // The pointer stays good for the rest of the pass, as clips_ no longer changes
                // once the states are being linked.
                clip = &clips_[size_t(s.clip_index)];
            }
            // The JSON is asked because the field's default of 1 looks the same as a written 1. A
            // state without the key on a 0.5 second clip gets 0.5, while a written 1 stays 1 and
            // stretches the clip.
            if (!js.contains("length")) {
                s.length = clip && clip->length > 0 ? clip->length : 1.f;
            } else if (s.length <= 0) {
                ReadContext::Scope field(ctx, "length");
                return ctx.fail("a state's length must be more than 0 seconds");
            }
            // Asked of the JSON as well, so that a written false can override a looping clip.
            if (!js.contains("loop")) s.loop = clip && clip->loop;
            // Zero passes; only values below it are refused.
            if (s.speed < 0) {
                ReadContext::Scope field(ctx, "speed");
                return ctx.fail("a state's speed cannot be negative");
            }
            ReadContext::Scope events(ctx, "events");
            for (size_t k = 0; k < s.events.size(); ++k) {
                ReadContext::Scope event(ctx, k);
                if (s.events[k].method.empty())
                    return ctx.fail("an event needs the \"method\" it calls");
                // Needs the final length, so it comes after the defaults above. Both ends count as
                // inside: with a length of 0.5 taken from the clip, an event at 0.5 is accepted
                // and one at 0.6 is refused.
                if (s.events[k].time < 0 || s.events[k].time > s.length) {
                    ReadContext::Scope time(ctx, "time");
                    return ctx.fail("an event's time must lie within the state's length (0.." +
                                    std::to_string(s.length) + " s)");
                }
            }
        }
        // Every state's name was read before any linking began, so a transition may point
        // forwards, to a state later in the file, or back to its own state.
        for (size_t i = 0; i < states_.size(); ++i) {
            ReadContext::Scope item(ctx, i);
            // An empty list may mean that the key is absent, and at("transitions") would then
            // throw.
            if (states_[i].transitions.empty()) continue;
            ReadContext::Scope list(ctx, "transitions");
            if (!link_transitions(states_[i].transitions, j.at("states").at(i).at("transitions"),
                                  false, ctx))
                return false;
        }
    }
    if (!any_state_.empty()) {
        ReadContext::Scope at(ctx, "anyState");
        if (!link_transitions(any_state_, j.at("anyState"), true, ctx)) return false;
    }
    // A file with clips only is valid and keeps default_index_ at -1. Any anyState entry has
    // already failed by now, since its target could not be found among no states.
    if (states_.empty()) {
        if (!default_state_.empty()) {
            ReadContext::Scope at(ctx, "defaultState");
            return ctx.fail("there are no states");
        }
        return true;
    }
    // Reported at the root of the file, as the missing key has no place of its own to point at.
    if (default_state_.empty())
        return ctx.fail("a controller with states needs a \"defaultState\"");
    default_index_ = find_state(default_state_);
    if (default_index_ < 0) {
        ReadContext::Scope at(ctx, "defaultState");
        return ctx.fail("no state named \"" + default_state_ + "\"");
    }
    return true;
}

// Resolves each target name to an index and checks the conditions, for one state's list or for the
// anyState list. `j` is the array `list` was read from, entry for entry. Names found on the way
// are added to triggers_, so has_trigger gives its full answer only after all lists are linked.
bool AnimatorController::link_transitions(std::vector<StateTransition>& list, const Json& j,
                                          bool any_state, ReadContext& ctx) {
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope item(ctx, i);
        StateTransition& t = list[i];
        // exit_time is 0 both when left out and when written as 0, so only the JSON can tell them
        // apart. A written 0 counts as an exit time and is enough of a condition without a
        // trigger.
        t.has_exit_time = j.at(i).contains("exitTime");
        if (t.to.empty()) return ctx.fail("a transition needs the state it goes \"to\"");
        t.to_state = find_state(t.to);
        if (t.to_state < 0) {
            ReadContext::Scope field(ctx, "to");
            return ctx.fail("no state named \"" + t.to + "\"");
        }
        // Refused even when a trigger is given as well.
        if (any_state && t.has_exit_time) {
            ReadContext::Scope field(ctx, "exitTime");
            return ctx.fail(
                "an anyState transition has no state of its own to take an exit time from");
        }
        // With neither, the transition would have no condition to wait for. For anyState the exit
        // time was ruled out above, which leaves the trigger as the only choice.
        if (t.trigger.empty() && !t.has_exit_time)
            return ctx.fail(any_state ? "an anyState transition needs a trigger"
                                      : "a transition needs a trigger or an exitTime");
        if (t.exit_time < 0) {
            ReadContext::Scope field(ctx, "exitTime");
            return ctx.fail("an exit time cannot be negative");
        }
        if (t.duration < 0) {
            ReadContext::Scope field(ctx, "duration");
            return ctx.fail("a transition's duration cannot be negative");
        }
        // Each trigger is kept once, however many transitions use it.
        if (!t.trigger.empty() && !has_trigger(t.trigger)) triggers_.push_back(t.trigger);
    }
    return true;
}

// Returns the position in states_, or -1. Names are unique and not empty once a file has been
// accepted, so there is at most one match, and an empty name finds nothing.
int AnimatorController::find_state(std::string_view name) const {
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const AnimatorState& s) { return s.name == name; });
    return it == states_.end() ? -1 : int(it - states_.begin());
}

// Same rule as find_state: an index into clips_, or -1 when no clip has that name.
int AnimatorController::find_clip(std::string_view name) const {
    auto it = std::find_if(clips_.begin(), clips_.end(),
                           [&](const AnimationClip& c) { return c.name == name; });
    return it == clips_.end() ? -1 : int(it - clips_.begin());
}

// True only for triggers that some transition names, so a caller can tell a misspelt trigger from
// one that is merely not set.
bool AnimatorController::has_trigger(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void AnimationEvent::reflect(FieldBuilder<AnimationEvent>& f) {
    f.field("time", &AnimationEvent::time);
    f.field("method", &AnimationEvent::method);
}

// has_exit_time and to_state are left out on purpose of the file's keys: link_transitions derives
// them, and a file cannot set them.
void StateTransition::reflect(FieldBuilder<StateTransition>& f) {
    f.field("to", &StateTransition::to);
    f.field("trigger", &StateTransition::trigger);
    f.field("exitTime", &StateTransition::exit_time);
    f.field("duration", &StateTransition::duration);
}

// clip_index has no key either; finish_read works it out from `clip`.
void AnimatorState::reflect(FieldBuilder<AnimatorState>& f) {
    f.field("name", &AnimatorState::name);
    f.field("clip", &AnimatorState::clip);
    f.field("length", &AnimatorState::length);
    f.field("loop", &AnimatorState::loop);
    f.field("speed", &AnimatorState::speed);
    f.field("events", &AnimatorState::events);
    f.field("transitions", &AnimatorState::transitions);
}

// These strings are the file's top-level keys, and finish_read looks up "clips", "states" and
// "anyState" by the same spelling, so a rename must be made in both places. The name, targets,
// triggers and default index are filled in by the code instead.
void AnimatorController::reflect(FieldBuilder<AnimatorController>& f) {
    f.field("clips", &AnimatorController::clips_);
    f.field("defaultState", &AnimatorController::default_state_);
    f.field("states", &AnimatorController::states_);
    f.field("anyState", &AnimatorController::any_state_);
}

}  // namespace bi
