#pragma once
// An animator controller: clips, states and the transitions between them, read from a JSON file
// under content/ (loaded once through the AssetCache and shared by every animator using it).
//
//   { "clips": [
//       { "name": "Run", "loop": true,
//         "tracks": [ { "path": "Body/ArmL", "rotation": [[0, 40, 0, 0], [0.25, -40, 0, 0], [0.5,
//         40, 0, 0]] },
//                     { "path": "Body", "position": [[0, 0, 1, 0], [0.25, 0, 1.1, 0], [0.5, 0, 1,
//                     0]] } ] } ],
//     "defaultState": "Idle",
//     "states": [
//       { "name": "Idle" },
//       { "name": "Run", "clip": "Run", "speed": 1.5,
//         "events": [ { "time": 0.25, "method": "Footstep" } ],
//         "transitions": [ { "to": "Idle", "trigger": "Idle", "duration": 0.1 } ] },
//       { "name": "Hit", "clip": "Hit", "loop": false,
//         "transitions": [ { "to": "Idle", "exitTime": 1 } ] } ],
//     "anyState": [ { "to": "Hit", "trigger": "Hit" } ] }
//
// clips      name; tracks: path below the animator's object ("." for the object itself) with
//            any of position, rotation (Euler degrees), scale as keys [time, x, y, z] in time
//            order; length in seconds (default: the last key's time); loop (default false).
// states     name; clip (none: the rest pose); length in seconds (default: the clip's length,
//            or 1 without a clip or for a clip of length 0); loop (default: the clip's); speed
//            (default 1, not negative); events: at `time` seconds into the state (0..length),
//            call the registered method `method` on the components of the animator's object.
//            The clip is stretched to the state's length.
// transitions  to a state, on a trigger and/or once the state's normalised time reaches
//            exitTime (both when both are given); duration: seconds of cross-fade (default 0).
//            A state's transitions are tried in file order after the "anyState" ones, which
//            need a trigger and take no exitTime.
// defaultState  the state an animator starts in; required when there are states. A file with
//            only clips serves a LegacyAnimation.
// Unknown keys are errors, as in scene files.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace bi {

struct AnimationEvent {
    float time = 0;
    std::string method;

    static void reflect(FieldBuilder<AnimationEvent>& f);
};

struct StateTransition {
    std::string to;
    std::string trigger;  // empty: no trigger needed
    float exit_time = 0;
    bool has_exit_time = false;
    float duration = 0;
    int to_state = -1;  // index of `to`, set when the file is read

    static void reflect(FieldBuilder<StateTransition>& f);
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::vector<StateTransition> transitions;
    int clip_index = -1;  // index of `clip`, -1 for none

    static void reflect(FieldBuilder<AnimatorState>& f);
};

class AnimatorController {
public:
    // Reads a controller file; `name` is its path under content/. nullptr with one line
    // "name: /json/pointer: reason" in `why` when the file is bad.
    static std::shared_ptr<AnimatorController> parse(std::string_view text, const std::string& name,
                                                     std::string& why);

    const std::string& name() const { return name_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<StateTransition>& any_state_transitions() const { return any_state_; }
    int default_state() const { return default_index_; }  // -1 without states
    // The object paths the clips animate; each track's `target` indexes this list.
    const std::vector<std::string>& targets() const { return targets_; }

    int find_state(std::string_view name) const;
    int find_clip(std::string_view name) const;
    bool has_trigger(std::string_view name) const;

    static void reflect(FieldBuilder<AnimatorController>& f);

private:
    bool finish_read(const nlohmann::json& j, ReadContext& ctx);
    bool link_transitions(std::vector<StateTransition>& list, const nlohmann::json& j,
                          bool any_state, ReadContext& ctx);

    std::string name_;
    std::vector<AnimationClip> clips_;
    std::string default_state_;
    std::vector<AnimatorState> states_;
    std::vector<StateTransition> any_state_;
    int default_index_ = -1;
    std::vector<std::string> targets_;
    std::vector<std::string> triggers_;
};

}  // namespace bi
