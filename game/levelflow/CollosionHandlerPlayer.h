#pragma once
// The player character's pickups: gold adds to the level's collected coins, the spin pickup
// spins the character faster for 10 s, the freeze pickup freezes every hider bot for 10 s and
// uncovers those in hiding. Pickups are objects tagged "Collectible" carrying a marker component.

#include <memory>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace bi {
class CapsuleCollider;
class ParticleEffect;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace bi
class JoystickMovement;

class CollosionHandlerPlayer : public bi::Component {
public:
    static inline bi::Ref<CollosionHandlerPlayer> Instance;
    static constexpr float power_up_seconds = 10;
    static constexpr float spinning_radius = 1;
    static constexpr float resting_radius = 0.5f;
    static constexpr float spin_turn_seconds = 0.35f;

    bi::Ref<bi::ParticleEffect> spinSFX;
    bi::Ref<bi::GameObject> main;  // the character's visual root, turned while spinning
    std::shared_ptr<bi::Texture2D> colorFullTexture;
    bi::Tween tween;  // the spin
    bool isSpinning = false;
    bi::Ref<bi::CapsuleCollider> col;
    int collectedCoins = 0;

    // Ends a running spin at once (speed, radius and rotation back); nothing without one.
    void StopSpinning();

    void on_created() override;
    void on_trigger_enter(bi::Collider& other) override;

    static void reflect(bi::TypeBuilder<CollosionHandlerPlayer>& t);

private:
    void Unfreeze();
    void freeze(bi::GameObject& pickup);
    void spin(bi::GameObject& pickup);
    void collect(bi::Collider& gold);
    JoystickMovement* movement() const;
};
