#pragma once
// The computer-controlled seeker. It sits disabled beside every bot's Hider_Bot; the level start
// starts it with a 3, 2, 1 countdown (OnStart(false)), the catch of a bot by the player seeker
// starts it at once (OnStart(true)). Then a follow / scan / wander machine moves it, and its
// trigger volume drains the health of every hider it touches that is not hiding.

#include <memory>

#include "game/seeking/Seeker_FollowState.h"
#include "game/seeking/Seeker_ScanState.h"
#include "game/seeking/Seeker_WanderState.h"
#include "platform/core/Component.h"

namespace bi {
class Animator;
class CapsuleCollider;
class Material;
class MeshRenderer;
class NavMeshAgent;
class OffScreenIndicatorTarget;
class ParticleEffect;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi
class Hider;
class Hider_Bot;

class Seeker_Bot : public bi::Component {
public:
    bi::Ref<bi::GameObject> seekerSkin;
    bi::Ref<bi::GameObject> hiderSkin;
    bi::Ref<bi::Text> counterText;
    bi::Ref<bi::NavMeshAgent> agent;
    bi::Ref<bi::MeshRenderer> rend;
    bi::Ref<bi::OffScreenIndicatorTarget> indicatorTarget;
    bi::Ref<bi::GameObject> radar;
    bi::Ref<bi::ParticleEffect> stunnedFX;
    bi::Ref<bi::GameObject> timer;
    Seeker_FollowState playerFollowState;
    Seeker_WanderState wanderState;
    Seeker_ScanState scanState;
    ISeeker_State* currentState = nullptr;
    bi::Ref<bi::GameObject> warning;
    bool canKill = false;
    bi::Ref<bi::CapsuleCollider> col;
    std::shared_ptr<bi::Material> outlineMat;
    bi::Ref<bi::Animator> anim;
    bi::Ref<Hider> hiderPlayer;
    bi::Ref<Hider_Bot> hiderBot;
    float speed = 0;

    // Speed and reach of the seeker (the capsule sits half a unit in front of the character).
    static constexpr float start_speed_change = -0.25f;
    static constexpr float converted_speed_change = 0.5f;
    static constexpr float hunting_radius = 0.5f;
    static constexpr float capsule_forward = 0.5f;
    static constexpr float capsule_height = 2;
    static constexpr float countdown_stopping_distance = 1.25f;
    static constexpr float scan_seconds = 2;
    // Random points are whole numbers drawn with these bounds (first included, second excluded).
    static constexpr int wander_from = 9;
    static constexpr int wander_to = -9;

    void OnStart(bool isPlayerSeeker);
    void SetState(ISeeker_State& state);
    void StartWandering(Seeker_Bot& seekerBot);
    // The strike of the seeker's hit animation (through BloodFXBot).
    void PlayBloodFX();

    // Helpers of the states.
    void SetTrigger(const char* trigger);
    // Fires the trigger named `state` unless the animator is already in that state.
    void SetTriggerUnlessIn(const char* state);
    void ShowWarning(bool show);
    // Sends the agent to a random whole-numbered point at the seeker's height.
    void GoToRandomPoint();
    // The player's hider when it is not hiding, else nullptr.
    static Hider* ExposedPlayer();
    // The first bot of the roster that is not hiding and whose own object is active, else nullptr.
    static Hider_Bot* FirstExposedBot();

    void on_frame() override;
    void on_trigger_enter(bi::Collider& other) override;
    void on_trigger_leave(bi::Collider& other) override;

    static void reflect(bi::TypeBuilder<Seeker_Bot>& t);

private:
    bi::Sequence StartCountdown();
    bi::Sequence StartWanderingCo(bi::Ref<Seeker_Bot> seekerBot);
    // The end of the countdown, and the whole start of a converted seeker: it may harm and hunts.
    void start_hunting();
};
