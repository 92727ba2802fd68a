// The spray can follows the pointer at a fixed depth in front of the main camera, and sprays
// while the painting mode is on and the pointer is held off the interface: its PaintDecal paints
// along the ray from the camera through the pointer, so the spray lands where the player points,
// on the side that faces the camera. The spray sound (AudioManager) runs from the first frame of
// spraying to the first frame without it, and stops when the can is put away.

#include "game/hiding/PointSprayCanToMouse.h"

#include "game/economy/AudioManager.h"
#include "game/hiding/PlayerMode.h"
#include "game/hiding/RaycastThroughMouse.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintDecal.h"
#include "platform/render/Camera.h"

void PointSprayCanToMouse::on_frame() {
    const auto* input = engine().system<bi::Input>();
    const bi::Camera* camera = bi::Camera::main(engine());
    if (!input || !camera) return set_spraying(false);
    const glm::vec2 pointer = input->pointer_position();
    transform().set_position(camera->screen_to_world_point({pointer, depth}));
    const bool painting = PlayerMode::Instance && PlayerMode::Instance->paintingMode;
    const bool spray =
        painting && input->pointer_held() &&
        !RaycastThroughMouse::MouseOverUILayerObject::IsPointerOverUIObject(engine());
    set_spraying(spray);
    if (!spray) return;
    if (auto* decal = game_object().get_component<bi::PaintDecal>())
        decal->paint(transform().position(), camera->screen_point_to_ray(pointer).direction);
}

void PointSprayCanToMouse::on_disabled() {
    set_spraying(false);
}

void PointSprayCanToMouse::set_spraying(bool spraying) {
    if (spraying == spraying_) return;
    spraying_ = spraying;
    if (!AudioManager::Instance) return;
    if (spraying)
        AudioManager::Instance->PlaySprayAudio();
    else
        AudioManager::Instance->StopSprayAudio();
}

void PointSprayCanToMouse::reflect(bi::TypeBuilder<PointSprayCanToMouse>&) {}
