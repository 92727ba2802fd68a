#pragma once
// The objects a controller's clips animate, found once below one animated object, with the local
// pose each had when bound (its rest pose). Every frame the current clip (cross-faded with the
// next one during a transition) is written to them: a property that some clip of the controller
// animates but the clip at hand does not goes back to rest, so no state leaves another's pose
// behind; properties that no clip animates are never written.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

namespace bi {

class AnimatorController;
class GameObject;
class Log;

class PoseBinding {
public:
    // A target missing below `root` is logged once (naming `who`) and left out.
    void bind(GameObject& root, const AnimatorController& controller, Log& log,
              std::string_view who);
    // Clip `a` at `a_seconds` mixed towards clip `b` at `b_seconds` by `weight` (0: only a). A null
    // clip stands for the rest pose.
    void apply(const AnimationClip* a, float a_seconds, const AnimationClip* b, float b_seconds,
               float weight);

private:
    enum : uint8_t { animates_position = 1, animates_rotation = 2, animates_scale = 4 };
    struct Target {
        Ref<GameObject> object;
        LocalPose rest;
        uint8_t animated = 0;
    };
    void pose_of(const AnimationClip* clip, float seconds, std::vector<LocalPose>& out) const;

    std::vector<Target> targets_;
    std::vector<LocalPose> a_, b_;  // scratch, one per target
};

}  // namespace bi
