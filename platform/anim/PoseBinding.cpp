/*
 * Connects a controller's target list to real objects and writes blended clip poses to them.
 * bind() resolves the paths, records rest poses and notes which properties the clips touch;
 * apply() then samples one or two clips into scratch poses and writes the result. All the vectors
 * share the index order of the controller's targets, so bind() must run again when the controller
 * changes.
 */
#include "platform/anim/PoseBinding.h"

#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bi {

void PoseBinding::bind(GameObject& root, const AnimatorController& controller, Log& log,
                       std::string_view who) {
    targets_.assign(controller.targets().size(), {});
    for (size_t i = 0; i < targets_.size(); ++i) {
        const std::string& path = controller.targets()[i];
        Transform* t = path == "." ? &root.transform() : root.transform().find(path);
        if (!t) {
            log.warning(std::string(who) + ": " + controller.name() + " animates \"" + path +
                        "\", which is not below this object");
            // The slot stays, with an empty reference, so that the indices of later targets still
            // match the tracks.
            continue;
        }
        targets_[i].object = Ref<GameObject>(&t->game_object());
        targets_[i].rest = {t->local_position(), t->local_rotation(), t->local_scale()};
    }
    for (const AnimationClip& clip : controller.clips())
        for (const ClipTrack& track : clip.tracks) {
            // Gathers the properties over all clips, not just the current one, because apply()
            // must also reset what another clip has moved.
            uint8_t& mask = targets_[size_t(track.target)].animated;
            if (!track.position.empty()) mask |= animates_position;
            if (!track.rotation.empty()) mask |= animates_rotation;
            if (!track.scale.empty()) mask |= animates_scale;
        }
    a_.resize(targets_.size());
    b_.resize(targets_.size());
}

// `out` must already hold one pose per target. It starts from rest and the clip is sampled over
// it, so whatever the clip does not animate keeps its rest value.
void PoseBinding::pose_of(const AnimationClip* clip, float seconds,
                          std::vector<LocalPose>& out) const {
    for (size_t i = 0; i < targets_.size(); ++i) out[i] = targets_[i].rest;
    if (clip) clip->sample(seconds, out);
}

void PoseBinding::apply(const AnimationClip* a, float a_seconds, const AnimationClip* b,
                        float b_seconds, float weight) {
    pose_of(a, a_seconds, a_);
    const bool blend = weight > 0;
    if (blend) pose_of(b, b_seconds, b_);
    for (size_t i = 0; i < targets_.size(); ++i) {
        GameObject* object = targets_[i].object.get();
        // Covers both a path that was not found and an object that has gone since.
        if (!object) continue;
        LocalPose pose = a_[i];
        if (blend) {
            // With a weight of 0.25, a position going from 0 to 4 comes out at 1. Rotations use
            // slerp so that they turn evenly and stay of unit length.
            pose.position = glm::mix(pose.position, b_[i].position, weight);
            pose.rotation = glm::slerp(pose.rotation, b_[i].rotation, weight);
            pose.scale = glm::mix(pose.scale, b_[i].scale, weight);
        }
        Transform& t = object->transform();
        const uint8_t animated = targets_[i].animated;
        if (animated & animates_position) t.set_local_position(pose.position);
        if (animated & animates_rotation) t.set_local_rotation(pose.rotation);
        if (animated & animates_scale) t.set_local_scale(pose.scale);
    }
}

}  // namespace bi
