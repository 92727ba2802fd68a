#pragma once
// The player's running: the character turns towards the joystick's direction relative to the
// camera and moves forward through its character controller, switching its animation between
// "Run" and "Idle". Acts only while enabled, and only after OnStart has bound it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace bi {
class CharacterController;
class FixedJoystick;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace bi
class Selector;

class JoystickMovement : public bi::Component {
public:
    bi::Ref<Selector> characterSelection;
    float MoveSpeed = 10;
    float TurnSpeed = 2;
    bi::Ref<bi::FixedJoystick> joyStick;

    static constexpr float gravity = 9.81f;
    // The lift of one press of the developer jump key (Return).
    static constexpr float jump_lift = 5.4249425f;

    // Binds the look, the controller and the main camera; called when the character starts playing.
    void OnStart();
    bool IsMOving() const;

    void on_frame() override;

    static void reflect(bi::TypeBuilder<JoystickMovement>& t);

private:
    glm::vec2 InputAxes{0};
    float Angle = 0;
    glm::quat TargetRotation{1, 0, 0, 0};
    bi::Ref<bi::GameObject> MainCamera;
    bi::Ref<bi::CharacterController> Player;
};
