#pragma once
// Building blocks of the generated meshes: a model assembled from placed parts, each part taking
// its texture coordinates from one palette texel (a flat colour) or from the texture tiled over
// it in metres; triangle selection and uv remapping for the character atlas; and the one shape
// the engine's primitives lack, a prism.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace contentgen {

struct Surface {
    enum class Kind { swatch, tiled };
    Kind kind = Kind::swatch;
    glm::vec2 uv{0.5f};  // swatch: every vertex samples this point of the texture
    float metres = 1;    // tiled: one repeat per this many metres, projected along the face's axis

    static Surface swatch(glm::vec2 uv) { return {Kind::swatch, uv, 1}; }
    static Surface tiled(float metres) { return {Kind::tiled, glm::vec2(0), metres}; }
};

// The rotation that turns +y into `direction`.
glm::mat4 align_y(glm::vec3 direction);
glm::mat4 yaw(float degrees);

// A copy of `mesh` holding only the triangles whose uv centroid passes `keep`.
bi::Mesh keep_triangles(const bi::Mesh& mesh, const std::function<bool(glm::vec2)>& keep);
void map_uvs(bi::Mesh& mesh, const std::function<glm::vec2(glm::vec2)>& f);

// A convex outline in the xy plane (counter-clockwise) extruded from z = -depth/2 to depth/2,
// flat-shaded.
std::shared_ptr<bi::Mesh> prism(const std::vector<glm::vec2>& outline, float depth);

class ModelBuilder {
public:
    explicit ModelBuilder(std::string name);

    // `part` placed by `placement` (rotation and translation; parts are made at their size).
    ModelBuilder& add(const bi::Mesh& part, const glm::mat4& placement, const Surface& surface);
    ModelBuilder& box(glm::vec3 center, glm::vec3 size, const Surface& surface,
                      float yaw_degrees = 0);
    ModelBuilder& cylinder(glm::vec3 center, glm::vec3 axis, float radius, float length,
                           const Surface& surface, int segments = 16);
    ModelBuilder& sphere(glm::vec3 center, float radius, const Surface& surface);
    ModelBuilder& capsule(glm::vec3 a, glm::vec3 b, float radius, const Surface& surface);

    std::shared_ptr<bi::Mesh> build() const;

private:
    std::shared_ptr<bi::Mesh> mesh_;
};

}  // namespace contentgen
