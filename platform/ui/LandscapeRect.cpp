/*
 * Swaps a RectTransform between two placements as the screen's shape changes. Creation captures
 * the portrait values from the RectTransform, enabling applies whichever placement suits the
 * screen, and each late frame writes only if the shape differs from the one last applied. The
 * capture has to come before the first placing, which overwrites the values it reads.
 */
#include "platform/ui/LandscapeRect.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bi {

namespace {
// A square screen counts as portrait: 800 by 800 gives false.
bool screen_is_landscape(const Engine& engine) {
    const glm::vec2 screen = UiSystem::screen_size_of(engine);
    return screen.x > screen.y;
}
}  // namespace

void LandscapeRect::on_created() {
    const RectTransform* rect = game_object().get_component<RectTransform>();
    if (!rect) {
        engine().log().error("LandscapeRect on '" + game_object().path() +
                             "': the object has no RectTransform to place");
        return;
    }
    const glm::vec3 s = transform().local_scale();
    portrait_ = {rect->anchor_min, rect->anchor_max,        rect->pivot,
                 rect->size_delta, rect->anchored_position, {s.x, s.y}};
}

// Places without comparing first, since landscape_ may be out of date after a time spent disabled.
void LandscapeRect::on_enabled() {
    place(screen_is_landscape(engine()));
}

void LandscapeRect::on_late_frame() {
    const bool landscape = screen_is_landscape(engine());
    // While the shape holds nothing is written, so values other code sets on the RectTransform
    // last until the next switch or enabling.
    if (landscape != landscape_) place(landscape);
}

LandscapeRect::Placement LandscapeRect::landscape() const {
    return {anchor_min, anchor_max, pivot, size_delta, anchored_position, scale};
}

void LandscapeRect::place(bool landscape) {
    RectTransform* rect = game_object().get_component<RectTransform>();
    if (!rect) return;
    const Placement p = landscape ? this->landscape() : portrait_;
    rect->anchor_min = p.anchor_min;
    rect->anchor_max = p.anchor_max;
    rect->pivot = p.pivot;
    rect->size_delta = p.size_delta;
    rect->anchored_position = p.anchored_position;
    // A placement has no z scale, so the current one is kept.
    transform().set_local_scale({p.scale.x, p.scale.y, transform().local_scale().z});
    landscape_ = landscape;
}

void LandscapeRect::reflect(TypeBuilder<LandscapeRect>& t) {
    t.field("anchorMin", &LandscapeRect::anchor_min);
    t.field("anchorMax", &LandscapeRect::anchor_max);
    t.field("pivot", &LandscapeRect::pivot);
    t.field("sizeDelta", &LandscapeRect::size_delta);
    t.field("anchoredPosition", &LandscapeRect::anchored_position);
    t.field("scale", &LandscapeRect::scale);
}

}  // namespace bi
