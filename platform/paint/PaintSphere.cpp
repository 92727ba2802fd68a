/*
 * Paints a ball by building a strength test per target and handing it to PaintBrush::stroke, which
 * picks the targets and boxes.
 */
#include "platform/paint/PaintSphere.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"

namespace bi {

bool PaintSphere::paint(const glm::vec3& world_point) {
    // A zero radius makes the inverse infinite, but stroke returns before using it.
    const float r2 = radius * radius, inverse_r2 = 1 / r2;
    const Falloff strength = falloff();
    return stroke(world_point, radius, glm::vec3(radius), [&](const Frame& f) {
        return [f, r2, inverse_r2, strength](const SurfaceTexel& s) {
            const glm::vec3 o = f.to_world * (s.position - f.point);
            const float d2 = glm::dot(o, o);
            return d2 > r2 ? 0.f : strength.at_squared(d2 * inverse_r2);
        };
    });
}

void PaintSphere::reflect(TypeBuilder<PaintSphere>& t) {
    t.inherit<PaintBrush>();
}

}  // namespace bi
