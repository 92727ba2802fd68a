#pragma once
// The player's character as a hider: it steps into a hiding spot (posed, parented to the spot,
// judged at once through PlayerMode), leaves it (paying the spot's coin when it leaves still
// hidden), dies, and is repainted by the puddles it runs through.

#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace bi {
class Collider;
class MeshRenderer;
class PaintableTexture;
class ParticleEffect;
template <class T>
class TypeBuilder;
}  // namespace bi
class CharacterSelection;
class HealthBar;
class HidingSpot;

class Hider : public bi::Component {
public:
    bi::Ref<HealthBar> healthBar;
    bi::Ref<bi::MeshRenderer> currentRend;
    bi::Ref<bi::GameObject> warningIcon;
    bi::Ref<bi::GameObject> arrowIcon;
    bi::Ref<bi::ParticleEffect> bloodFX;
    bi::Ref<HidingSpot> spot;
    bool isHiding = false;

    // Seconds the pose tweens take when entering a spot.
    static constexpr float pose_seconds = 0.4f;
    // Seconds from the "Die" trigger to the death effect.
    static constexpr float die_effect_delay = 2;

    void GetInPos(const std::string& pose, const glm::vec3& pos, const glm::quat& rot,
                  HidingSpot& hidingSpot, bool isBedCam);
    // The unhide button: leaves the spot, paying its coin when still hidden, and gives the
    // joystick movement back.
    void GetOutOfPos();
    void Die();
    void TryKilling();
    void CancelDieInvoke();
    void ToggleHealthBar(bool status);
    void DealDamage(bool status);
    void StartTrailFX();

    void on_play_begins() override;
    void on_trigger_enter(bi::Collider& other) override;

    static void reflect(bi::TypeBuilder<Hider>& t);

private:
    void DieEffect();
    // On the animator of the character's look (found when play began, or now).
    void set_trigger(std::string_view trigger);

    bi::Ref<bi::GameObject> particles;
    bi::Ref<bi::ParticleEffect> trailFX;
    bi::Ref<bi::PaintableTexture> paintableTexture;
    bi::Ref<CharacterSelection> characterSelection;
};
