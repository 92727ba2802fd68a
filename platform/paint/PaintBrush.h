#pragma once
// What the paint sphere and the paint decal share: colour, size, edge and strength, and which
// paintable textures they reach. A stroke (`paint`) changes the texels whose surface lies in the
// brush's shape around a world point, in every target texture; each touched texture is applied
// once per stroke. The game's roller and spray can call `paint` themselves; a brush with
// `paintEveryFrame` strokes at its own position every frame while enabled, or, with a
// `strokeSpacing`, each frame it has come that far from its last stroke (from where it first
// stood before the first): a painter that lays paint while it runs over an arena and none while
// it stands.

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/paint/PaintableTexture.h"

namespace bi {

template <class T>
class TypeBuilder;

class PaintBrush : public Component {
public:
    Color color = colors::white;
    float radius = 0.1f;    // world units
    float hardness = 0.5f;  // 0: fades out all the way to the edge; 1: full strength up to the edge
    float opacity = 1;      // how far one stroke moves a texel towards `color`
    int layers = -1;        // bit i set: paints objects on layer i
    std::vector<Ref<PaintableTexture>> targets;  // empty: every enabled paintable texture
    bool paint_every_frame = false;
    float stroke_spacing = 0;  // world units; 0 strokes every frame

    // One stroke at a world point; true when a texel changed.
    virtual bool paint(const glm::vec3& world_point) = 0;

    // How strong a stroke is at (distance / radius)^2 (0..1): full opacity through the hard
    // part, then easing to 0 at the edge. Squared, so the hard part needs no square root.
    struct Falloff {
        float hard = 1, hard_squared = 1, opacity = 1, inverse_soft = 0;
        float at_squared(float t2) const {
            if (t2 <= hard_squared) return opacity;
            const float u = std::min(1.f, (std::sqrt(t2) - hard) * inverse_soft);
            return opacity * (1 - u * u * (3 - 2 * u));
        }
    };
    Falloff falloff() const {
        const float h = std::clamp(hardness, 0.f, 1.f);
        return {h, h * h, std::clamp(opacity, 0.f, 1.f), h < 1 ? 1 / (1 - h) : 0.f};
    }

    void on_frame() override;
    static void reflect(TypeBuilder<PaintBrush>& t);

protected:
    // A target's object space: the stroke's point in it, and the linear parts of its transform
    // both ways (distances are measured in world units, so scaled objects paint true to size).
    struct Frame {
        glm::mat3 to_world{1};
        glm::mat3 to_object{1};
        glm::vec3 point{0};
    };
    // Paints every target with `make(frame)`, a per-texel strength for that target. The brush's
    // whole shape lies within `reach` of the point and within the world box of half size
    // `extent` around it; each gives an object-space box, and the tighter of the two is used.
    template <class MakeStrength>
    bool stroke(const glm::vec3& world_point, float reach, const glm::vec3& extent,
                MakeStrength&& make);

private:
    const std::vector<PaintableTexture*>& current_targets();
    // Whether the brush at `at` has come stroke_spacing from its last stroke.
    bool moved_far_enough(const glm::vec3& at);
    std::vector<PaintableTexture*> scratch_;
    glm::vec3 last_stroke_{0};
    bool placed_ = false;
};

template <class MakeStrength>
bool PaintBrush::stroke(const glm::vec3& world_point, float reach, const glm::vec3& extent,
                        MakeStrength&& make) {
    if (!(radius > 0) || !std::isfinite(reach) || glm::any(glm::isnan(world_point))) return false;
    bool any = false;
    for (PaintableTexture* target : current_targets()) {
        const glm::mat4 m = target->transform().local_to_world();
        Frame f;
        f.to_world = glm::mat3(m);
        if (std::abs(glm::determinant(f.to_world)) < 1e-12f) continue;
        f.to_object = glm::inverse(f.to_world);
        f.point = f.to_object * (world_point - glm::vec3(m[3]));
        // Row i of to_object stretches the sphere along object axis i; the world box's corners
        // spread by the row's absolute values.
        glm::vec3 half;
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 row(f.to_object[0][i], f.to_object[1][i], f.to_object[2][i]);
            half[i] = std::min(reach * glm::length(row), glm::dot(glm::abs(row), extent));
        }
        any |= target->blend(f.point - half, f.point + half, color, make(f));
    }
    return any;
}

}  // namespace bi
