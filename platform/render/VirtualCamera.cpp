/*
 * Works out a shot's position and rotation from its targets each time pose is called, keeping no
 * result between calls. Enabling and disabling add the shot to and remove it from the RenderWorld,
 * whose active_virtual_camera chooses among the live ones.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace bi {

CameraPose VirtualCamera::pose() const {
    CameraPose p{transform().position(), transform().rotation()};
    if (const GameObject* target = follow.get())
        p.position = target->transform().position() + follow_offset;
    // Runs after the follow step because the direction is measured from the shot's final position,
    // not from this object's own.
    if (const GameObject* target = look_at.get()) {
        const glm::vec3 towards = target->transform().position() - p.position;
        // Standing on the target leaves no direction to look in; keep the rotation.
        if (glm::dot(towards, towards) > 1e-12f) p.rotation = look_rotation(towards);
    }
    return p;
}

void VirtualCamera::on_enabled() {
    // Tracking again moves the shot to the end of the list, so re-enabling it wins a priority tie.
    if (RenderWorld* world = engine().system<RenderWorld>()) world->track(*this);
}

void VirtualCamera::on_disabled() {
    if (RenderWorld* world = engine().system<RenderWorld>()) world->untrack(*this);
}

void VirtualCamera::reflect(TypeBuilder<VirtualCamera>& t) {
    t.field("priority", &VirtualCamera::priority);
    t.field("follow", &VirtualCamera::follow);
    t.field("lookAt", &VirtualCamera::look_at);
    t.field("followOffset", &VirtualCamera::follow_offset);
}

}  // namespace bi
