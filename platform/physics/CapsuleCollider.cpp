/*
 * Keeps a capsule's centre, radius and height, registers them as fields, and describes them as a
 * ColliderShape; changing one through its setter also calls shape_changed().
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/ComponentRegistry.h"

namespace bi {

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.inherit<Collider>();
    t.field("center", &CapsuleCollider::center_);
    t.field("radius", &CapsuleCollider::radius_);
    t.field("height", &CapsuleCollider::height_);
}

void CapsuleCollider::set_center(const glm::vec3& center) {
    center_ = center;
    shape_changed();
}

void CapsuleCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    height_ = height;
    shape_changed();
}

// Radius and height go out exactly as stored, with neither the object's scale nor a minimum height
// applied.
ColliderShape CapsuleCollider::shape() const {
    return {.kind = ColliderShape::Kind::capsule,
            .center = center_,
            .radius = radius_,
            .height = height_};
}

}  // namespace bi
