#pragma once
// The player as the seeker. Role assignment enables it and calls OnStart: a 3, 2, 1 countdown
// with its own camera and no joystick, then the player runs and catches hider bots by touching
// them with the radar (the trigger volume): a touched bot is shown and its health drains until it
// becomes a computer-controlled seeker. Two pickups change the seeker for 7 s: the radar booster
// doubles the reach, the speed boost adds 1.5 to the running speed.

#include "platform/core/Component.h"

namespace bi {
class Animator;
class CapsuleCollider;
class Collider;
class FixedJoystick;
class ParticleEffect;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi
class Hider_Bot;
class JoystickMovement;
class SkinSelector;

class Seeker : public bi::Component {
public:
    bi::Ref<bi::Text> counterText;
    bi::Ref<bi::FixedJoystick> joyStick;
    bi::Ref<bi::GameObject> playerSeekerCam;
    bi::Ref<bi::GameObject> radar;
    bi::Ref<bi::GameObject> arrowIcon;
    bi::Ref<bi::GameObject> seekerSkin;
    bi::Ref<bi::GameObject> hiderSkin;
    bi::Ref<bi::ParticleEffect> trailSFX;
    bi::Ref<bi::GameObject> timer;
    bool canKill = false;
    bi::Ref<bi::CapsuleCollider> col;
    bi::Ref<SkinSelector> skinSelector;
    bi::Ref<Hider_Bot> hiderBot;

    static constexpr float catch_radius = 0.75f;
    static constexpr float capsule_forward = 0.75f;
    static constexpr float boosted_capsule_forward = 1.5f;
    static constexpr float boosted_radar_scale = 2;
    static constexpr float radar_tween_seconds = 0.25f;
    static constexpr float speed_boost = 1.5f;
    static constexpr float pickup_seconds = 7;

    void OnStart();
    // The strike of the player seeker's hit animation (through BloodFXPlayer).
    void PlayBloodFX();
    // The animator of the selected skin; nullptr before OnStart found the skin.
    bi::Animator* SkinAnimator() const;

    void on_trigger_enter(bi::Collider& other) override;
    void on_trigger_leave(bi::Collider& other) override;

    static void reflect(bi::TypeBuilder<Seeker>& t);

private:
    bi::Sequence TimerCo();
    void ResetRadar();
    void ResetSpeed();
    void SetTrigger(const char* trigger);
    JoystickMovement* movement() const;
};
