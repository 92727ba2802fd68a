/*
 * Reports only the mesh kind, which makes the world's sync fetch triangles through refresh_mesh.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/ComponentRegistry.h"

namespace bi {

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
    t.inherit<Collider>();
}

ColliderShape MeshCollider::shape() const {
    return {.kind = ColliderShape::Kind::mesh};
}

}  // namespace bi
