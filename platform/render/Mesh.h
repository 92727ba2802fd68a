#pragma once
// Triangle meshes: positions, normals, texture coordinates and triangle indices, plus the
// primitive shapes the game's generated content is made of. A mesh is shared data (assets and
// generators hand out shared_ptr); `version` changes whenever it is edited so the window knows
// when to upload it again.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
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
    static std::shared_ptr<Mesh> plane(float width, float depth,
                                       int subdivisions = 1);      // facing +y
    static std::shared_ptr<Mesh> quad(float width, float height);  // facing -z
    static std::shared_ptr<Mesh> sphere(float radius, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24);
    static std::shared_ptr<Mesh> capsule(float radius, float height, int segments = 24,
                                         int rings = 8);

    // A mesh from Wavefront OBJ text, the subset our generated mesh files use: `v x y z`,
    // `vt u v`, `vn x y z` and `f` with three or more corners written `v`, `v/vt`, `v//vn` or
    // `v/vt/vn` (1-based, negative counts back from the latest), fanned into triangles in the
    // file's winding. Coordinates are taken in the engine's axes as written. `o`, `g`, `s`,
    // `usemtl`, `mtllib`, comments and blank lines are skipped; any other statement is an
    // error. When any corner lacks a normal, every normal is computed from the faces. On
    // failure nullptr, with "line N: reason" in `why`.
    static std::shared_ptr<Mesh> parse_obj(std::string_view text, std::string& why);

    // The prepared form of the mesh `parse_obj` made of `obj_text`: the arrays as they lie in
    // memory behind a header with the text's size and hash, read back without parsing.
    std::vector<uint8_t> prepared_form(std::string_view obj_text) const;
    // The mesh in `bytes`, the prepared form of `obj_text`; nullptr when it was prepared from
    // other text (the OBJ changed since) or is not a whole prepared form.
    static std::shared_ptr<Mesh> from_prepared_form(std::string_view bytes,
                                                    std::string_view obj_text);

private:
    uint64_t version_ = 1;
};

}  // namespace bi
