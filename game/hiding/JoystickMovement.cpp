// Joystick running, every frame while enabled:
// - stick off centre: "Run" from "Idle" or "Hit" (other states, such as a spin, are kept); the
//   heading is the stick's angle plus the camera's heading, turned towards by TurnSpeed x frame
//   time of the remaining angle; the controller moves forward by MoveSpeed x frame time, with a
//   downward pull of 9.81 x frame time, or a lift of 5.4249425 in the frame the developer jump
//   key (Return) goes down;
// - stick at rest: "Idle" from "Run"; nothing moves, and the pull down goes on only while the
//   character is off the ground (walked off a ledge), so it never hangs in the air.

#include "game/hiding/JoystickMovement.h"

#include <algorithm>
#include <cmath>

#include "game/hiding/Selector.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/ui/FixedJoystick.h"

void JoystickMovement::OnStart() {
    characterSelection = game_object().get_component_in_children<Selector>();
    Player = game_object().get_component<bi::CharacterController>();
    bi::Camera* camera = bi::Camera::main(engine());
    MainCamera = camera ? &camera->game_object() : nullptr;
    if (!Player)
        engine().log().error("JoystickMovement on '" + game_object().path() +
                             "': no CharacterController; the character cannot run");
}

bool JoystickMovement::IsMOving() const {
    if (!joyStick) return false;
    const glm::vec2 d = joyStick->direction();
    return glm::dot(d, d) >= 9.9999994e-11f;
}

void JoystickMovement::on_frame() {
    if (!joyStick || !Player) return;
    InputAxes = {joyStick->horizontal(), joyStick->vertical()};
    bi::Animator* animator = characterSelection ? characterSelection->GetAnimator() : nullptr;
    if (InputAxes.x == 0 && InputAxes.y == 0) {
        if (animator && animator->is_in_state("Run")) animator->set_trigger("Idle");
        if (!Player->is_grounded())
            Player->move(glm::vec3(0, -gravity * engine().time().delta(), 0));
        return;
    }
    if (animator && (animator->is_in_state("Idle") || animator->is_in_state("Hit")))
        animator->set_trigger("Run");
    const float heading = MainCamera ? MainCamera->transform().euler_angles().y : 0;
    Angle = glm::degrees(std::atan2(InputAxes.x, InputAxes.y)) + heading;
    TargetRotation = glm::angleAxis(glm::radians(Angle), glm::vec3(0, 1, 0));
    const float dt = engine().time().delta();
    transform().set_rotation(
        glm::slerp(transform().rotation(), TargetRotation, std::min(TurnSpeed * dt, 1.f)));
    const auto* input = engine().system<bi::Input>();
    const float vertical = input && input->dev_key_down(bi::Key::enter) ? jump_lift : -gravity * dt;
    Player->move(transform().forward() * MoveSpeed * dt + glm::vec3(0, vertical, 0));
}

void JoystickMovement::reflect(bi::TypeBuilder<JoystickMovement>& t) {
    t.field("characterSelection", &JoystickMovement::characterSelection);
    t.field("MoveSpeed", &JoystickMovement::MoveSpeed);
    t.field("TurnSpeed", &JoystickMovement::TurnSpeed);
    t.field("joyStick", &JoystickMovement::joyStick);
    t.method("OnStart", &JoystickMovement::OnStart);
}
