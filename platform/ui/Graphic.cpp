/*
 * Looks up an element's screen rectangle afresh on each call through RectTransform's placement
 * walk, and registers the fields elements share.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace bi {

Rect Graphic::screen_rect() const {
    return RectTransform::placement_of(game_object()).rect;
}

void Graphic::reflect(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycast_target);
}

}  // namespace bi
