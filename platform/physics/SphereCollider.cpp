/*
 * Stores a sphere's centre and radius as reflected fields, packs them into a description on
 * request, and announces each setter's change.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/ComponentRegistry.h"

namespace bi {

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.inherit<Collider>();
    t.field("center", &SphereCollider::center_);
    t.field("radius", &SphereCollider::radius_);
}

void SphereCollider::set_center(const glm::vec3& center) {
    center_ = center;
    // Follows the store, so a shape() call made from here sees the new centre.
    shape_changed();
}

void SphereCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

ColliderShape SphereCollider::shape() const {
    return {.kind = ColliderShape::Kind::sphere, .center = center_, .radius = radius_};
}

}  // namespace bi
