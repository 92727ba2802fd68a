// The painting input, every frame while the painting mode is on: the roller picture follows the
// pointer; a held pointer off the interface moves the painter to the first point of `layer` hit
// by the main camera's ray through the pointer, within 100 units, showing the painter if needed.
// A pointer that is up puts the painter away: its brush paints wherever it stands while it is
// shown, so a roller left on the character would paint the next bucket's colour there at once.

#include "game/hiding/RaycastThroughMouse.h"

#include "game/hiding/PlayerMode.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

// Puts an interface element's pivot (or a plain object's position) at a screen point.
void place_at_screen_point(bi::GameObject& object, glm::vec2 point) {
    auto* rect = object.get_component<bi::RectTransform>();
    if (!rect) {
        object.transform().set_position({point, object.transform().position().z});
        return;
    }
    const bi::Transform* parent = object.transform().parent();
    const bi::UiPlacement outer =
        parent ? bi::RectTransform::placement_of(parent->game_object())
               : bi::UiPlacement{{{0, 0}, bi::UiSystem::screen_size_of(object.engine())}};
    const glm::vec2 anchor_point =
        outer.rect.min + (rect->anchor_min + (rect->anchor_max - rect->anchor_min) * rect->pivot) *
                             outer.rect.size();
    rect->anchored_position = (point - anchor_point) / outer.scale;
}

}  // namespace

bool RaycastThroughMouse::MouseOverUILayerObject::IsPointerOverUIObject(const bi::Engine& engine) {
    const auto* input = engine.system<bi::Input>();
    const auto* ui = engine.system<bi::UiSystem>();
    return input && ui && ui->is_pointer_over_ui(input->pointer_position());
}

void RaycastThroughMouse::on_frame() {
    if (!PlayerMode::Instance || !PlayerMode::Instance->paintingMode) return;
    const auto* input = engine().system<bi::Input>();
    if (!input) return;
    const glm::vec2 pointer = input->pointer_position();
    if (roller) place_at_screen_point(*roller, pointer);
    if (!input->pointer_held()) return DisablePainter();
    if (MouseOverUILayerObject::IsPointerOverUIObject(engine())) return;
    const bi::Camera* camera = bi::Camera::main(engine());
    const auto* physics = engine().system<bi::PhysicsWorld>();
    if (!camera || !physics || !painter) return;
    const bi::Ray ray = camera->screen_point_to_ray(pointer);
    bi::RaycastHit hit;
    if (!physics->raycast(ray.origin, ray.direction, max_distance, hit, {.layer_mask = layer}))
        return;
    if (!painter->active_self()) painter->set_active(true);
    painter->transform().set_position(hit.point);
}

void RaycastThroughMouse::DisablePainter() {
    if (painter) painter->set_active(false);
}

void RaycastThroughMouse::reflect(bi::TypeBuilder<RaycastThroughMouse>& t) {
    t.field("layer", &RaycastThroughMouse::layer);
    t.field("painter", &RaycastThroughMouse::painter);
    t.field("roller", &RaycastThroughMouse::roller);
    t.method("DisablePainter", &RaycastThroughMouse::DisablePainter);
}
