/*
 * Computes where interface objects lie on the screen. placement_of() climbs the parents until it
 * meets a Canvas or the root, and on the way back each RectTransform places itself in the result
 * through place_in(), which takes the rectangle at scale 1 and scales it about its pivot. No
 * result is stored here, so a call follows the current fields and repeats the climb.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace bi {

Rect RectTransform::unscaled_rect_in(const UiPlacement& parent) const {
    const glm::vec2 parent_size = parent.rect.size();
    // Equal anchors leave only size_delta: 100 units at parent scale 2 make 200 pixels. Anchors 0
    // and 1 in a 400 pixel parent with a size_delta of -20 make 360.
    const glm::vec2 size = (anchor_max - anchor_min) * parent_size + size_delta * parent.scale;
    const glm::vec2 anchor_point =
        parent.rect.min + (anchor_min + (anchor_max - anchor_min) * pivot) * parent_size;
    const glm::vec2 pivot_at = anchor_point + anchored_position * parent.scale;
    return {pivot_at - pivot * size, pivot_at + (1.f - pivot) * size};
}

UiPlacement RectTransform::place_in(const UiPlacement& parent) const {
    const Rect full = unscaled_rect_in(parent);
    const glm::vec2 size = full.size();
    // The pivot's position stays fixed under the scale: with pivot 0.5 and scale 0.5, a span from
    // 100 to 300 becomes 150 to 250.
    const glm::vec2 pivot_at = full.min + pivot * size;
    const glm::vec2 local_scale(transform().local_scale());
    UiPlacement placed;
    placed.rect.min = pivot_at - pivot * size * local_scale;
    placed.rect.max = pivot_at + (1.f - pivot) * size * local_scale;
    placed.scale = parent.scale * local_scale;
    return placed;
}

Rect RectTransform::screen_rect() const {
    return placement_of(game_object()).rect;
}

UiPlacement RectTransform::placement_of(const GameObject& object) {
    // Tested first, so a canvas ends the climb and a RectTransform on the same object is not
    // applied here.
    if (const Canvas* canvas = object.get_component<Canvas>()) return canvas->placement();
    const Transform* parent = object.transform().parent();
    const UiPlacement outer =
        parent ? placement_of(parent->game_object())
               : UiPlacement{{{0, 0}, UiSystem::screen_size_of(object.engine())}};
    const RectTransform* own = object.get_component<RectTransform>();
    return own ? own->place_in(outer) : outer;
}

void RectTransform::set_active(bool active) {
    game_object().set_active(active);
}

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchor_min);
    t.field("anchorMax", &RectTransform::anchor_max);
    t.field("pivot", &RectTransform::pivot);
    t.field("sizeDelta", &RectTransform::size_delta);
    t.field("anchoredPosition", &RectTransform::anchored_position);
    t.method("set_active", &RectTransform::set_active);
}

}  // namespace bi
