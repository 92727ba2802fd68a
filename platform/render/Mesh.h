#pragma once
// Triangle meshes: positions, normals, texture coordinates and triangle indices, plus the
// primitive shapes the game's generated content is made of. A mesh is shared data (assets and
// generators hand out shared_ptr); `version` changes whenever it is edited so the window knows
// when to upload it again.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace bi {

struct Bounds {
    glm::vec3 min{0}, max{0};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;  // three per triangle

    size_t triangle_count() const { return indices.size() / 3; }
    Bounds bounds() const;
    // Call after editing the arrays.
    void mark_changed() { ++version_; }
    uint64_t version() const { return version_; }
    void recalculate_normals();
    // Appends another mesh, moved by `offset` (for building compound shapes).
    void append(const Mesh& other, const glm::mat4& transform);

    // Centred at the origin; texture coordinates span 0..1 on each face or around the shape.
    static std::shared_ptr<Mesh> cube(const glm::vec3& size = glm::vec3(1));
    static std::shared_ptr<Mesh> plane(float width, float depth, int subdivisions = 1);  // facing +y
    static std::shared_ptr<Mesh> quad(float width, float height);                        // facing -z
    static std::shared_ptr<Mesh> sphere(float radius, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24);
    static std::shared_ptr<Mesh> capsule(float radius, float height, int segments = 24, int rings = 8);

private:
    uint64_t version_ = 1;
};

}  // namespace bi
