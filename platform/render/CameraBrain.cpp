/*
 * Copies the active shot's pose onto the camera's transform late in the frame, mixing it with a
 * stored start pose while a blend runs. The shot's pose is read anew on each call, so a blend
 * heads for a moving target.
 */
#include "platform/render/CameraBrain.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace bi {

float CameraBrain::blend_progress() const {
    return blending_ && blend_time > 0 ? std::clamp(blend_elapsed_ / blend_time, 0.f, 1.f) : 1.f;
}

void CameraBrain::on_late_frame() {
    const RenderWorld* world = engine().system<RenderWorld>();
    VirtualCamera* shot = world ? world->active_virtual_camera() : nullptr;
    if (!shot) {
        // Forgetting the shot makes even its own return count as a change, which can start a
        // blend.
        live_.reset();
        return;
    }
    if (shot != live_.get()) {
        live_ = Ref<VirtualCamera>(shot);
        blending_ = placed_ && blend_time > 0;
        blend_from_ = {transform().position(), transform().rotation()};
        blend_elapsed_ = 0;
    }

    CameraPose pose = shot->pose();
    if (blending_) {
        blend_elapsed_ += engine().time().unscaled_delta();
        const float t = blend_progress();
        // Smoothstep: t = 0.25 gives 0.0625 * 2.5, about 0.16, and t = 1 gives exactly 1.
        const float eased = t * t * (3 - 2 * t);
        pose.position = glm::mix(blend_from_.position, pose.position, eased);
        pose.rotation = glm::slerp(blend_from_.rotation, pose.rotation, eased);
        if (t >= 1) blending_ = false;
    }
    transform().set_position(pose.position);
    transform().set_rotation(pose.rotation);
    placed_ = true;
}

void CameraBrain::reflect(TypeBuilder<CameraBrain>& t) {
    t.field("blendTime", &CameraBrain::blend_time);
}

}  // namespace bi
