#pragma once
// A computer-controlled hider. It runs on its navigation agent from hiding spot to hiding spot and
// wears the mask the spot hands it instead of painting; after a random stay it leaves and looks
// for another spot. A two-state machine (hiding, wandering) drives it once OnStart ran.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/hiding/Hider_HidingState.h"
#include "game/hiding/Hider_WanderState.h"
#include "platform/core/Component.h"

namespace bi {
class Animator;
class MeshRenderer;
class NavMeshAgent;
class OffScreenIndicatorTarget;
class ParticleEffect;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace bi
class HealthBar;
class HidingSpot;
class Seeker_Bot;

class Hider_Bot : public bi::Component {
public:
    bi::Ref<bi::Animator> anim;
    bi::Ref<bi::MeshRenderer> rend;
    std::vector<bi::Ref<bi::GameObject>> allRend;
    bi::Ref<bi::NavMeshAgent> agent;
    bool hasReached = false;
    bi::Ref<HidingSpot> spot;
    bi::Ref<bi::OffScreenIndicatorTarget> indicatorTarget;
    bi::Ref<bi::GameObject> freezeObj;
    bi::Ref<bi::GameObject> warningIcon;
    bi::Ref<bi::ParticleEffect> bloodFX;
    bool isHiding = false;
    IHider_State* currentState = nullptr;
    Hider_WanderState hiderWanderState;
    Hider_HidingState hiderHidingState;
    bi::Ref<HealthBar> healthBar;
    bool isDead = false;

    // Whole seconds a bot stays in a spot, both ends included.
    static constexpr int stay_min_player_seeks = 8, stay_max_player_seeks = 15;
    static constexpr int stay_min_player_hides = 5, stay_max_player_hides = 11;
    static constexpr float die_effect_delay = 2;
    static constexpr int bot_health = 3;

    // Called by the level start after enabling the bot: wander in paint war, look for a spot
    // otherwise.
    void OnStart();
    // The spot places the bot (levels where the player seeks: the mask may be the wrong one).
    void GetInPos(const std::string& pose, const glm::vec3& pos, const glm::quat& rot,
                  HidingSpot& hidingSpot, const std::shared_ptr<bi::Texture2D>& texture,
                  bool isWrongmask);
    // The spot places the bot (levels where the player hides: it always blends in).
    void GetInPos(const std::string& pose, const glm::vec3& pos, const glm::quat& rot,
                  HidingSpot& hidingSpot, const std::shared_ptr<bi::Texture2D>& texture);
    void GetOutOfPos();
    // The player seeker's radar shows the bot (true) and conceals it again (false) when it is
    // still hiding and alive.
    void ToggleBotVisibility(bool unhide);
    void ToggleHealthBar(bool status, bool isPlayerDealingDamage, Seeker_Bot* seekerBot);
    void DealDamage(bool status);
    // The freeze pickup uncovers a hiding bot and keeps it in its spot.
    void FreezeHiddingObj();
    void SetHiderHealth();
    void ApplyColors(const std::shared_ptr<bi::Texture2D>& colorFullTexture);
    void Die();

    // Sets an animation trigger on `anim` when the bot has one.
    void SetTrigger(const std::string& trigger);
    // Sends the agent towards `target` (nothing without an agent).
    void MoveTo(const glm::vec3& target);
    // Draws a free enabled spot and sets out for it; false when none is free or the draw is the
    // spot the bot has just left.
    bool HeadForFreeSpot();
    // The agent is not computing a path and has at most `distance` of it left.
    bool Arrived(float distance) const;

    void on_frame() override;

    static void reflect(bi::TypeBuilder<Hider_Bot>& t);

private:
    void BotChangePos();
    void DieEffect();
    // Poses the bot in the spot and schedules its departure after a whole number of seconds.
    void take_spot(const std::string& pose, const glm::vec3& pos, const glm::quat& rot,
                   HidingSpot& hidingSpot, const std::shared_ptr<bi::Texture2D>& texture,
                   int stay_min, int stay_max);
    void set_alpha(float alpha);

    bi::Ref<bi::GameObject> particleFX;
    std::shared_ptr<bi::Texture2D> blackTexture;
};
