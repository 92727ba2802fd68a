#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace bi {

namespace {

void collect(const GameObject& object, const UiPlacement& placement, GroupEffect groups,
             std::vector<UiDrawItem>& out) {
    if (!object.active_in_hierarchy()) return;
    groups = CanvasGroup::apply(groups, object);
    for (Graphic* graphic : object.get_components<Graphic>()) {
        if (!graphic->is_active_and_enabled()) continue;
        UiDrawItem item;
        item.graphic = graphic;
        item.image = dynamic_cast<const Image*>(graphic);
        item.text = dynamic_cast<const Text*>(graphic);
        item.rect = placement.rect;
        item.scale = placement.scale;
        item.alpha = groups.alpha;
        item.color = graphic->color;
        item.color.a *= groups.alpha;
        item.blocks_raycasts = groups.blocks_raycasts;
        out.push_back(item);
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& c = child->game_object();
        if (c.get_component<Canvas>()) continue;  // a tree of its own
        const RectTransform* rect = c.get_component<RectTransform>();
        collect(c, rect ? rect->place_in(placement) : placement, groups, out);
    }
}

}  // namespace

float Canvas::scale_for(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float log_width = std::log2(screen.x / reference.x);
    const float log_height = std::log2(screen.y / reference.y);
    return std::exp2(log_width + (log_height - log_width) * match);
}

float Canvas::scale_factor() const {
    return scale_for(UiSystem::screen_size_of(engine()), reference_resolution,
                     match_width_or_height);
}

UiPlacement Canvas::placement() const {
    return {{{0, 0}, UiSystem::screen_size_of(engine())}, glm::vec2(scale_factor())};
}

std::vector<UiDrawItem> Canvas::draw_list() const {
    std::vector<UiDrawItem> out;
    if (is_active_and_enabled()) collect(game_object(), placement(), {}, out);
    return out;
}

void Canvas::on_created() {
    if (reference_resolution.x > 0 && reference_resolution.y > 0) return;
    engine().log().error("Canvas on '" + game_object().path() +
                         "': referenceResolution must be positive; using 1080x1920");
    reference_resolution = {1080, 1920};
}

void Canvas::on_enabled() {
    if (UiSystem* ui = engine().system<UiSystem>()) ui->add_canvas(*this);
}

void Canvas::on_disabled() {
    if (UiSystem* ui = engine().system<UiSystem>()) ui->remove_canvas(*this);
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::reference_resolution);
    t.field("matchWidthOrHeight", &Canvas::match_width_or_height);
    t.field("sortOrder", &Canvas::sort_order);
}

}  // namespace bi
