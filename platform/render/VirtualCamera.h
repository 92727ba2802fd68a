#pragma once
// A shot the camera brain can take: the camera sits at the follow target plus `follow_offset`
// (world axes) and looks at the look-at target. Without a follow target the shot's position is
// this object's own; without a look-at target its rotation is this object's own. Shots switch by
// priority: the brain takes the live virtual camera with the highest priority, and among equals
// the one enabled last, so showing an object with a virtual camera on it takes the view.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

struct CameraPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> look_at;
    glm::vec3 follow_offset{0, 0, -10};

    // Where this shot puts the camera now.
    CameraPose pose() const;

    void on_enabled() override;
    void on_disabled() override;
    static void reflect(TypeBuilder<VirtualCamera>& t);
};

}  // namespace bi
