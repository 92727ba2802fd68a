// The spray can follows the pointer at a fixed depth in front of the main camera.

#include "game/hiding/PointSprayCanToMouse.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void PointSprayCanToMouse::on_frame() {
    const auto* input = engine().system<bi::Input>();
    const bi::Camera* camera = bi::Camera::main(engine());
    if (!input || !camera) return;
    const glm::vec2 pointer = input->pointer_position();
    transform().set_position(camera->screen_to_world_point({pointer, depth}));
}

void PointSprayCanToMouse::reflect(bi::TypeBuilder<PointSprayCanToMouse>&) {}
