/*
 * Scrolls a list by writing its anchored_position.y, which is itself the record of the offset.
 * on_frame() starts a drag from a press, cancels the pressed button once the pointer has strayed,
 * and turns the movement since the last frame into canvas units for set_offset(), which clamps to
 * the range max_offset() derives from the two placements.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bi {

namespace {
constexpr float drag_threshold_pixels = 8;  // a finger's wobble on a tap
}  // namespace

float ScrollRect::max_offset() const {
    const RectTransform* list = content.get();
    const RectTransform* own = game_object().get_component<RectTransform>();
    if (!list || !own) return 0;
    const UiPlacement viewport = RectTransform::placement_of(game_object());
    const UiPlacement rows = RectTransform::placement_of(list->game_object());
    // Guards the division below; the negated form also turns away NaN.
    if (!(rows.scale.y > 0)) return 0;
    // Pixels over the content's scale give canvas units: 900 pixels of rows in a 500 pixel
    // viewport at scale 2 can scroll by 200. Rows shorter than the viewport give 0.
    return std::max(0.f, (rows.rect.size().y - viewport.rect.size().y) / rows.scale.y);
}

float ScrollRect::offset() const {
    const RectTransform* list = content.get();
    return list ? list->anchored_position.y : 0;
}

void ScrollRect::set_offset(float units) {
    if (RectTransform* list = content.get())
        list->anchored_position.y = std::clamp(units, 0.f, max_offset());
}

Rect ScrollRect::visible_rect_of(const GameObject& object) {
    Rect visible = RectTransform::placement_of(object).rect;
    // Starts at the parent, so a scroll rect on the object itself does not clip it, and inactive
    // or disabled ones are passed over.
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (const ScrollRect* scroll = t->game_object().get_component<ScrollRect>();
            scroll && scroll->is_active_and_enabled())
            visible = visible.intersection(RectTransform::placement_of(t->game_object()).rect);
    return visible;
}

bool ScrollRect::hit(glm::vec2 point) const {
    const UiSystem* ui = engine().system<UiSystem>();
    const Graphic* top = ui ? ui->raycast(point) : nullptr;
    return top &&
           (&top->game_object() == &game_object() || top->transform().is_child_of(transform()));
}

void ScrollRect::on_frame() {
    const Input* input = engine().system<Input>();
    if (!input) return;
    if (!dragging_ && input->pointer_down() && hit(input->pointer_press_position())) {
        dragging_ = true;
        // Taken from the press, not the current position, so movement within the starting frame
        // still scrolls.
        drag_from_y_ = input->pointer_press_position().y;
    }
    // Only the vertical distance from the press counts, and scrolling does not wait for it: a move
    // of 5 pixels scrolls the list yet still lets the button click.
    if (dragging_ && input->pointer_held() &&
        std::abs(input->pointer_position().y - input->pointer_press_position().y) >
            drag_threshold_pixels)
        // A drag, not a tap: the row's button under the pointer moves with it and must not click.
        if (UiSystem* ui = engine().system<UiSystem>()) ui->cancel_press();
    if (!dragging_) return;
    // The release ends the drag before the content is moved, so motion in that last frame is
    // dropped.
    if (!input->pointer_held()) {
        dragging_ = false;
        return;
    }
    // At scale 2, a pointer rise of 30 pixels adds 15 units to the offset.
    const float scale = RectTransform::placement_of(game_object()).scale.y;
    const float y = input->pointer_position().y;
    // Dragging up brings the rows below into view.
    if (scale > 0) set_offset(offset() + (y - drag_from_y_) / scale);
    // Advances even when the offset was clamped, so turning back at either end moves the list at
    // once.
    drag_from_y_ = y;
}

void ScrollRect::reflect(TypeBuilder<ScrollRect>& t) {
    // With the joystick, ahead of ordinary components: a drag is settled before they read it.
    t.order(-50);
    t.field("content", &ScrollRect::content);
}

}  // namespace bi
