#include "platform/paint/PaintDecal.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bi {

bool PaintDecal::paint(const glm::vec3& world_point) {
    return paint(world_point, transform().forward());
}

bool PaintDecal::paint(const glm::vec3& world_point, const glm::vec3& direction) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        engine().log().error("PaintDecal on '" + game_object().path() +
                             "': the spray direction has no length");
        return false;
    }
    const glm::vec3 d = direction / length;
    const float r2 = radius * radius, inverse_r2 = 1 / r2, reach_along = depth;
    const Falloff strength = falloff();
    // The cylinder's world box: `depth` along the axis, `radius` across it.
    const glm::vec3 extent =
        glm::abs(d) * depth + radius * glm::sqrt(glm::max(glm::vec3(0), 1.f - d * d));
    return stroke(world_point, std::sqrt(r2 + depth * depth), extent, [&](const Frame& f) {
        // Facing away means the world normal points along `d`; with normals turned to the world
        // by the inverse transpose, that is the object normal against to_object * d. The distance
        // along the axis, dot(to_world * v, d), is dot(v, transpose(to_world) * d): the cheap
        // tests come before the offset is turned to the world.
        const glm::vec3 d_object = f.to_object * d, d_along = glm::transpose(f.to_world) * d;
        return
            [f, d_object, d_along, r2, inverse_r2, reach_along, strength](const SurfaceTexel& s) {
                const glm::vec3 v = s.position - f.point;
                const float along = glm::dot(v, d_along);
                if (std::abs(along) > reach_along || glm::dot(s.normal(), d_object) >= 0)
                    return 0.f;
                const glm::vec3 o = f.to_world * v;
                const float across2 = std::max(0.f, glm::dot(o, o) - along * along);
                return across2 > r2 ? 0.f : strength.at_squared(across2 * inverse_r2);
            };
    });
}

void PaintDecal::reflect(TypeBuilder<PaintDecal>& t) {
    t.inherit<PaintBrush>();
    t.field("depth", &PaintDecal::depth);
}

}  // namespace bi
