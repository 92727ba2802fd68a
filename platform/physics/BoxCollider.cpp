/*
 * Keeps a box's centre and edge lengths, registers them after the inherited Collider fields, and
 * hands them unscaled to callers as a ColliderShape; both setters store the value before calling
 * shape_changed().
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"

namespace bi {

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>();
    t.field("center", &BoxCollider::center_);
    t.field("size", &BoxCollider::size_);
}

void BoxCollider::set_center(const glm::vec3& center) {
    center_ = center;
    shape_changed();
}

void BoxCollider::set_size(const glm::vec3& size) {
    size_ = size;
    shape_changed();
}

ColliderShape BoxCollider::shape() const {
    return {.kind = ColliderShape::Kind::box, .center = center_, .size = size_};
}

}  // namespace bi
