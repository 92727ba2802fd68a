/*
 * Walks the children with a running offset `top`, pinning each active row that has a
 * RectTransform, and can then fit its own height to the result.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace bi {

void VerticalLayout::on_late_frame() {
    float top = padding;
    bool stacked = false;
    for (const Transform* child : transform().children()) {
        GameObject& row = child->game_object();
        RectTransform* rect = row.active_self() ? row.get_component<RectTransform>() : nullptr;
        if (!rect) continue;
        rect->anchor_min = rect->anchor_max = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->anchored_position = {0, -top};
        // With padding 10, spacing 5 and rows of 40 and 60, the rows sit at -10 and -55 and `top`
        // ends at 120; fit_height takes off the trailing spacing, giving 115.
        top += rect->size_delta.y + spacing;
        stacked = true;
    }
    if (!fit_height) return;
    if (RectTransform* own = game_object().get_component<RectTransform>())
        own->size_delta.y = stacked ? top - spacing : padding;
}

void VerticalLayout::reflect(TypeBuilder<VerticalLayout>& t) {
    t.field("spacing", &VerticalLayout::spacing);
    t.field("padding", &VerticalLayout::padding);
    t.field("fitHeight", &VerticalLayout::fit_height);
}

}  // namespace bi
