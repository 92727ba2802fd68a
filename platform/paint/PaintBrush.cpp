/*
 * Decides when a brush lays a stroke by itself and which textures a stroke may reach. Each frame,
 * if painting every frame is on, it paints at the transform's position, either unconditionally or
 * once it has moved the stroke spacing away from the last recorded place.
 */
#include "platform/paint/PaintBrush.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/paint/PaintSystem.h"

namespace bi {

void PaintBrush::on_frame() {
    if (!paint_every_frame) return;
    const glm::vec3 at = transform().position();
    if (stroke_spacing <= 0 || moved_far_enough(at)) paint(at);
}

// The first call only records the place and returns false. Later, last_stroke_ moves only when the
// spacing is reached, so short steps add up: with a spacing of 0.5, two steps of 0.3 in a line
// pass on the second (0.36 against 0.25, both squared).
bool PaintBrush::moved_far_enough(const glm::vec3& at) {
    const glm::vec3 moved = at - last_stroke_;
    if (placed_ && glm::dot(moved, moved) < stroke_spacing * stroke_spacing) return false;
    const bool first = !placed_;
    placed_ = true;
    last_stroke_ = at;
    return !first;
}

// The result is scratch_ itself, refilled by the next call, so it should not be kept.
const std::vector<PaintableTexture*>& PaintBrush::current_targets() {
    scratch_.clear();
    const auto reaches = [&](PaintableTexture* t) {
        // A null target gets layer -1 and is refused; a mask of 5 admits layers 0 and 2.
        const int layer = t ? t->game_object().layer() : -1;
        return t && t->is_active_and_enabled() && layer >= 0 && layer < 32 &&
               ((unsigned(layers) >> layer) & 1u);
    };
    if (targets.empty()) {
        for (const Ref<PaintableTexture>& t : paint_system(engine()).textures())
            if (reaches(t.get())) scratch_.push_back(t.get());
    } else {
        for (const Ref<PaintableTexture>& t : targets)
            if (reaches(t.get())) scratch_.push_back(t.get());
    }
    return scratch_;
}

void PaintBrush::reflect(TypeBuilder<PaintBrush>& t) {
    t.field("color", &PaintBrush::color);
    t.field("radius", &PaintBrush::radius);
    t.field("hardness", &PaintBrush::hardness);
    t.field("opacity", &PaintBrush::opacity);
    t.field("layers", &PaintBrush::layers);
    t.field("targets", &PaintBrush::targets);
    t.field("paintEveryFrame", &PaintBrush::paint_every_frame);
    t.field("strokeSpacing", &PaintBrush::stroke_spacing);
}

}  // namespace bi
