#pragma once
// A mesh's triangles as Bullet's bounding volume tree, built from a copy of the mesh so later
// edits cannot pull memory from under it; keeps the texture coordinates for raycast hits.
// Private to the physics room.

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace bi {

class Mesh;

class MeshShape {
public:
    // nullptr, with the reason in `why`, for a mesh without triangles or with bad indices.
    static std::shared_ptr<MeshShape> build(const std::shared_ptr<Mesh>& mesh, std::string& why);

    // Whether this was built from this very mesh at this edit.
    bool built_from(const Mesh& mesh) const;
    btBvhTriangleMeshShape& bvh() { return *bvh_; }
    // The texture coordinate at `local_point` (mesh space) on `triangle`, barycentric over its
    // corners' uvs; false when the mesh has no uvs.
    bool texture_coord(int triangle, const glm::vec3& local_point, glm::vec2& uv) const;

private:
    MeshShape() = default;

    std::weak_ptr<Mesh> source_;
    uint64_t version_ = 0;
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<glm::vec2> uvs_;
    std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> bvh_;
};

}  // namespace bi
