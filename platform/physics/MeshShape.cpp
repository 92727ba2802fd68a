/*
 * Copies a mesh's triangles into a Bullet tree and turns a hit point back into a texture
 * coordinate. The indices are checked before anything is built, since texture_coord later uses
 * them on the vertices unchecked. The world reuses a shape while built_from holds and builds a new
 * one otherwise.
 */
#include "platform/physics/MeshShape.h"

#include "platform/render/Mesh.h"

namespace bi {

std::shared_ptr<MeshShape> MeshShape::build(const std::shared_ptr<Mesh>& mesh, std::string& why) {
    if (mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0) {
        why = "has no whole triangles (" + std::to_string(mesh->indices.size()) + " indices)";
        return nullptr;
    }
    for (uint32_t i : mesh->indices) {
        if (i >= mesh->vertices.size()) {
            why = "has index " + std::to_string(i) + " past its " +
                  std::to_string(mesh->vertices.size()) + " vertices";
            return nullptr;
        }
    }
    std::shared_ptr<MeshShape> shape(new MeshShape());
    shape->source_ = mesh;
    shape->version_ = mesh->version();
    shape->vertices_ = mesh->vertices;
    shape->indices_ = mesh->indices;
    // Uvs that do not match the vertices one to one are dropped, so texture_coord can index them
    // by vertex.
    if (mesh->uvs.size() == mesh->vertices.size()) shape->uvs_ = mesh->uvs;
    // Bullet reads the copies in place: three floats per vertex, three ints per triangle.
    shape->triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        int(shape->indices_.size() / 3), reinterpret_cast<int*>(shape->indices_.data()),
        int(3 * sizeof(uint32_t)), int(shape->vertices_.size()),
        reinterpret_cast<btScalar*>(shape->vertices_.data()), int(sizeof(glm::vec3)));
    shape->bvh_ = std::make_unique<btBvhTriangleMeshShape>(shape->triangles_.get(), true);
    return shape;
}

bool MeshShape::built_from(const Mesh& mesh) const {
    // Locking the weak pointer keeps a new mesh allocated at a dead one's address from matching.
    return source_.lock().get() == &mesh && version_ == mesh.version();
}

bool MeshShape::texture_coord(int triangle, const glm::vec3& p, glm::vec2& uv) const {
    if (uvs_.empty() || triangle < 0 || size_t(triangle) * 3 + 2 >= indices_.size()) return false;
    const uint32_t i0 = indices_[size_t(triangle) * 3], i1 = indices_[size_t(triangle) * 3 + 1],
                   i2 = indices_[size_t(triangle) * 3 + 2];
    const glm::vec3 e1 = vertices_[i1] - vertices_[i0], e2 = vertices_[i2] - vertices_[i0],
                    d = p - vertices_[i0];
    const float d11 = glm::dot(e1, e1), d12 = glm::dot(e1, e2), d22 = glm::dot(e2, e2);
    const float denom = d11 * d22 - d12 * d12;
    if (denom <= 0) return false;  // a degenerate triangle has no inside
    // Solves d = v * e1 + w * e2 by least squares, so a point slightly off the plane still gets an
    // answer. With e1 = (1, 0, 0), e2 = (0, 1, 0) and d = (0.25, 0.5, 0), v is 0.25, w is 0.5 and
    // corner i0 weighs 0.25.
    const float v = (d22 * glm::dot(d, e1) - d12 * glm::dot(d, e2)) / denom;
    const float w = (d11 * glm::dot(d, e2) - d12 * glm::dot(d, e1)) / denom;
    uv = (1 - v - w) * uvs_[i0] + v * uvs_[i1] + w * uvs_[i2];
    return true;
}

}  // namespace bi
