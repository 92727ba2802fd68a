#pragma once
// The health of a hider (the player's Hider or a Hider_Bot), in whole points, with its bar over
// the character. A seeker's contact starts a drain (a tick 0.2 s after it, then every second);
// leaving contact stops it. At 0 the player dies (final screen with a star earned, else the
// revive offer), a bot dies where the player hides and becomes a helper seeker where the player
// seeks.

#include "platform/core/Component.h"

namespace bi {
class Image;
template <class T>
class TypeBuilder;
}  // namespace bi
class Hider;
class Hider_Bot;
class Seeker_Bot;

class HealthBar : public bi::Component {
public:
    bi::Ref<bi::GameObject> main;
    bi::Ref<bi::Image> fill;
    int health = 3;
    bool isTakingDamage = false;
    bool isDead = false;
    int maxHealth = 3;
    bi::Ref<Hider> hider;
    bi::Ref<Hider_Bot> hiderBot;
    bi::Ref<Seeker_Bot> seekerBot;
    bool isPlayerDealingDamage = false;

    static constexpr float first_tick = 0.2f;
    static constexpr float tick_every = 1.0f;
    static constexpr int bot_health = 3;

    // Binds the bar to the player hider and shows it, whatever `status` says.
    void ToggleHealthBar(bool status, Hider* hider);
    // Records the attacker and the bot, shows or hides the bar, then starts or stops the drain.
    void ToggleAndDealDamage(bool status, Hider_Bot* hider, bool isPlayerDealingDamage,
                             Seeker_Bot* seekerBot);
    // Starts the drain (unless one runs) or stops it.
    void DealDamage(bool status);
    // One tick of the drain.
    void DealDamageCO();
    void SetHealth();
    // The revive: full health, the clock and the player's character shown again.
    void SetMaxHealth();

    void on_created() override;

    static void reflect(bi::TypeBuilder<HealthBar>& t);

private:
    // The drained bot joins the seekers (the player is the seeker).
    void convert_bot(Hider_Bot& bot);
    void kill_player(Hider& player);
};
