#include "platform/ui/VerticalLayout.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace bi {

void VerticalLayout::on_late_frame() {
    float top = padding;
    for (const Transform* child : transform().children()) {
        GameObject& row = child->game_object();
        RectTransform* rect = row.active_self() ? row.get_component<RectTransform>() : nullptr;
        if (!rect) continue;
        rect->anchor_min = rect->anchor_max = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->anchored_position = {0, -top};
        top += rect->size_delta.y + spacing;
    }
}

void VerticalLayout::reflect(TypeBuilder<VerticalLayout>& t) {
    t.field("spacing", &VerticalLayout::spacing);
    t.field("padding", &VerticalLayout::padding);
}

}  // namespace bi
