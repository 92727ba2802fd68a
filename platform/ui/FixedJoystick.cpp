/*
 * Turns a pointer drag, or the arrow keys when there is no drag, into a pair of axes and moves the
 * handle to match. A drag takes precedence over the keys until the pointer is up, and both go
 * through apply(), which sets the limits.
 */
#include "platform/ui/FixedJoystick.h"

#include <glm/geometric.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bi {

void FixedJoystick::on_frame() {
    const Input* input = engine().system<Input>();
    if (!input) return;
    // Only a press that lands on the joystick starts a drag; after that the pointer is followed
    // wherever it goes.
    if (!dragging_ && input->pointer_down() && hit(input->pointer_press_position())) {
        dragging_ = true;
        steered_by_keys_ = false;
    }
    if (!dragging_) return steer_by_keys(*input);
    if (input->pointer_held()) return follow(input->pointer_position());
    dragging_ = false;
    apply({0, 0});
}

void FixedJoystick::on_disabled() {
    // A hidden joystick must not keep the player walking.
    dragging_ = steered_by_keys_ = false;
    apply({0, 0});
}

// Only the topmost element counts, so anything covering the joystick takes the press.
bool FixedJoystick::hit(glm::vec2 point) const {
    const UiSystem* ui = engine().system<UiSystem>();
    const Graphic* top = ui ? ui->raycast(point) : nullptr;
    return top &&
           (&top->game_object() == &game_object() || top->transform().is_child_of(transform()));
}

void FixedJoystick::follow(glm::vec2 pointer) {
    const Rect rect = RectTransform::placement_of(game_object()).rect;
    const glm::vec2 radius = rect.size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return apply({0, 0});
    // A rectangle 200 pixels wide centred at 300 reads a pointer at 350 as 0.5.
    apply((pointer - rect.center()) / radius);
}

void FixedJoystick::steer_by_keys(const Input& input) {
    const auto axis = [&](Key negative, Key positive) {
        return float(input.key_held(positive)) - float(input.key_held(negative));
    };
    const glm::vec2 keys(axis(Key::left, Key::right), axis(Key::down, Key::up));
    if (keys != glm::vec2(0)) {
        steered_by_keys_ = true;
        apply(keys);
    } else if (steered_by_keys_) {
        // Centres once when the keys are let go; otherwise the last direction would stay.
        steered_by_keys_ = false;
        apply({0, 0});
    }
}

// Input longer than 1 is cut to length 1, so two keys held give about 0.71 on each axis.
void FixedJoystick::apply(glm::vec2 raw) {
    const float length = glm::length(raw);
    // Written so that NaN reads as centred.
    axes_ = !(length > dead_zone) ? glm::vec2(0) : length > 1 ? raw / length : raw;
    RectTransform* h = handle.get();
    if (!h) return;
    // Dividing by the scale turns pixels into canvas units: 200 pixels at scale 2, full axis and
    // range 1 move the handle by 50.
    const UiPlacement placed = RectTransform::placement_of(game_object());
    if (placed.scale.x > 0 && placed.scale.y > 0)
        h->anchored_position = axes_ * (placed.rect.size() / placed.scale) * 0.5f * handle_range;
}

void FixedJoystick::reflect(TypeBuilder<FixedJoystick>& t) {
    // Ahead of ordinary components, so that whoever reads the joystick sees this frame's pointer.
    t.order(-50);
    t.field("deadZone", &FixedJoystick::dead_zone);
    t.field("handleRange", &FixedJoystick::handle_range);
    t.field("handle", &FixedJoystick::handle);
}

}  // namespace bi
