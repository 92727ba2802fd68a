#include "platform/paint/PaintSphere.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"

namespace bi {

bool PaintSphere::paint(const glm::vec3& world_point) {
    const float r = radius, r2 = radius * radius;
    return stroke(world_point, r, [&](const Frame& f) {
        return [this, f, r, r2](const SurfaceTexel& s) {
            const glm::vec3 o = f.to_world * (s.position - f.point);
            const float d2 = glm::dot(o, o);
            return d2 > r2 ? 0.f : strength_at(std::sqrt(d2) / r);
        };
    });
}

void PaintSphere::reflect(TypeBuilder<PaintSphere>& t) { t.inherit<PaintBrush>(); }

}  // namespace bi
