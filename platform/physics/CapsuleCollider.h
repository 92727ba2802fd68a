#pragma once
// A capsule along the object's y axis: `height` end to end (at least twice the radius) around
// `center`. The radius scales with the larger of the object's x and z scale, the height with y.

#include "platform/physics/Collider.h"

namespace bi {

class CapsuleCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    void set_center(const glm::vec3& center);
    void set_radius(float radius);
    void set_height(float height);
    ColliderShape shape() const override;

    static void reflect(TypeBuilder<CapsuleCollider>& t);

private:
    glm::vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2;
};

}  // namespace bi
