#pragma once
// A sphere around `center` (object space); the radius grows with the object's largest scale.

#include "platform/physics/Collider.h"

namespace bi {

class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    float radius() const { return radius_; }
    void set_center(const glm::vec3& center);
    void set_radius(float radius);
    ColliderShape shape() const override;

    static void reflect(TypeBuilder<SphereCollider>& t);

private:
    glm::vec3 center_{0};
    float radius_ = 0.5f;
};

}  // namespace bi
