/*
 * Finds the largest uniform scale, at most 1, that keeps a rectangle inside its parent less the
 * margin. fit() measures the rectangle unscaled, so one frame's result does not feed into the
 * next, then compares room and reach on the four sides of the pivot and keeps the tightest ratio.
 */
#include "platform/ui/ShrinkToFit.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace bi {

void ShrinkToFit::fit() {
    const RectTransform* own = game_object().get_component<RectTransform>();
    const Transform* parent = transform().parent();
    if (!own || !parent) return;
    const UiPlacement outer = RectTransform::placement_of(parent->game_object());
    // Where the rectangle lies at full size: its pivot stays put as the scale changes.
    const Rect full = own->unscaled_rect_in(outer);
    const glm::vec2 pivot_at = full.min + own->pivot * full.size();
    const Rect room{outer.rect.min + margin * outer.scale, outer.rect.max - margin * outer.scale};
    float scale = 1;
    // A reach of 300 pixels with room for 240 lowers the scale to 0.8. A side without reach, such
    // as the left one at pivot 0, sets no limit; negative room counts as 0.
    const auto limit = [&](float room_side, float rect_side) {
        if (rect_side > 0) scale = std::min(scale, std::max(0.f, room_side) / rect_side);
    };
    limit(pivot_at.x - room.min.x, pivot_at.x - full.min.x);
    limit(room.max.x - pivot_at.x, full.max.x - pivot_at.x);
    limit(pivot_at.y - room.min.y, pivot_at.y - full.min.y);
    limit(room.max.y - pivot_at.y, full.max.y - pivot_at.y);
    glm::vec3 local = transform().local_scale();
    if (local.x == scale && local.y == scale) return;
    local.x = local.y = scale;
    transform().set_local_scale(local);
}

void ShrinkToFit::reflect(TypeBuilder<ShrinkToFit>& t) {
    // After the layouts of the frame, which may move the window.
    t.order(50);
    t.field("margin", &ShrinkToFit::margin);
}

}  // namespace bi
