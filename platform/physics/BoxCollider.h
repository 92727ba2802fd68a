#pragma once
// A box around `center` (object space) with edge lengths `size`, scaled by the object.

#include "platform/physics/Collider.h"

namespace bi {

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    const glm::vec3& size() const { return size_; }
    void set_center(const glm::vec3& center);
    void set_size(const glm::vec3& size);
    ColliderShape shape() const override;

    static void reflect(TypeBuilder<BoxCollider>& t);

private:
    glm::vec3 center_{0};
    glm::vec3 size_{1};
};

}  // namespace bi
