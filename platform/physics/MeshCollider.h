#pragma once
// The triangles of the object's MeshFilter mesh, for static level geometry: raycasts report the
// triangle and its interpolated texture coordinate. The shape is rebuilt when the filter's mesh
// is replaced or edited (Mesh::version). Two mesh colliders never touch each other.

#include "platform/physics/Collider.h"

namespace bi {

class MeshCollider : public Collider {
public:
    ColliderShape shape() const override;
    static void reflect(TypeBuilder<MeshCollider>& t);
};

}  // namespace bi
