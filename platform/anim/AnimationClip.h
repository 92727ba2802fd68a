#pragma once
// A procedural animation clip: keyframe tracks on objects below the animated one (our characters
// are built from simple meshes, one child object per body part). A track holds local position,
// rotation and scale keys; values between keys are linear. Rotation keys are Euler degrees, as in
// scene files, and are interpolated as angles, so two keys 0 and 360 turn a full circle.
// The file format is described in AnimatorController.h.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace bi {

template <class T>
class FieldBuilder;
class ReadContext;

struct Keyframe {
    float time = 0;
    glm::vec3 value{0};
};

// The linear value at `t`; the first and last keys hold before and after them.
glm::vec3 sample_keys(const std::vector<Keyframe>& keys, float t);

struct LocalPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

struct ClipTrack {
    std::string path;  // below the animated object ("Body/ArmL"), "." for the object itself
    std::vector<Keyframe> position, rotation, scale;
    int target = -1;  // index into the controller's targets, set when the file is read

    static void reflect(FieldBuilder<ClipTrack>& f);
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; the last key's time unless the file gives it
    bool loop = false;
    std::vector<ClipTrack> tracks;

    // Overwrites, in `poses` (one per controller target), what this clip animates at `seconds`.
    void sample(float seconds, std::vector<LocalPose>& poses) const;

    // After the fields of `j` were read: checks the tracks and settles the length.
    bool finish_read(const nlohmann::json& j, ReadContext& ctx);
    static void reflect(FieldBuilder<AnimationClip>& f);
};

}  // namespace bi
