#pragma once
// A half line in world space: where it starts and the unit direction it runs in.

#include <glm/vec3.hpp>

namespace bi {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};

    glm::vec3 point_at(float distance) const { return origin + direction * distance; }
};

}  // namespace bi
