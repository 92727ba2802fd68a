// The computer-controlled seeker.
// - OnStart turns the character into a seeker: the seeker look, untagged (other seekers no longer
//   treat it as a hider), a capsule half a unit in front of it, 0.25 slower, the outline material.
//   A caught bot (OnStart(true)) hunts at once with reach 0.5 and 0.5 more speed; the level's
//   seeker counts 3, 2, 1 first, standing still and harmless (reach 0, canKill false).
// - Contact with a "Player"-tagged hider that is not hiding starts its drain, with this seeker as
//   the attacker; any end of contact stops it. Floors, walls and spot volumes carry neither tag
//   nor hider, so they do nothing.

#include "game/seeking/Seeker_Bot.h"

#include "game/economy/Feedback.h"
#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/SceneToggles.h"
#include "game/seeking/Countdown.h"
#include "game/seeking/HealthBar.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"

using levelflow::show;

// Turns the character into a seeker in two stages: the shared setup, then either the immediate
// hunt or the countdown. The speed changes are added to the agent's current speed, so a second
// call on the same character would add them again. Example: an agent at 3.5 drops to 3.25, and a
// caught bot then rises to 3.75.
void Seeker_Bot::OnStart(bool isPlayerSeeker) {
    // Must be found before start_hunting, because the follow state fires "Run" through it on
    // entry.
    anim = seekerSkin ? seekerSkin->get_component_in_children<bi::Animator>(true) : nullptr;
    show(hiderSkin, false);
    show(seekerSkin, true);
    game_object().set_tag("Untagged");
    game_object().set_name("Seeker");
    col = game_object().get_component<bi::CapsuleCollider>();
    if (col) {
        // Radius 0 holds until start_hunting widens it, which for the level's seeker is after the
        // countdown.
        col->set_radius(0);
        col->set_center({col->center().x, col->center().y, capsule_forward});
        col->set_height(capsule_height);
    }
    if (agent) agent->speed += start_speed_change;
    show(radar, true);
    if (rend && outlineMat) rend->shared_material = outlineMat;
    if (isPlayerSeeker) {
        if (agent) agent->speed += converted_speed_change;
        start_hunting();
        return;
    }
    // Only the level's seeker gets this distance; a converted one keeps its agent's own. The
    // follow state compares the remaining distance with it to choose between standing and running.
    if (agent) agent->stopping_distance = countdown_stopping_distance;
    if (indicatorTarget) indicatorTarget->set_enabled(true);
    start_sequence(StartCountdown());
}

// currentState is still null while this waits, so on_frame runs no state and nothing sends the
// agent anywhere.
bi::Sequence Seeker_Bot::StartCountdown() {
    SetTrigger("Counting");
    co_await seeking::count_down(counterText);
    if (LevelManager::Instance && LevelManager::Instance->infiniteLevel > 0) show(timer, true);
    start_hunting();
}

void Seeker_Bot::start_hunting() {
    canKill = true;
    if (col) col->set_radius(hunting_radius);
    // The follow state's exit runs once before its entry (it only hides the warning).
    currentState = &playerFollowState;
    SetState(playerFollowState);
}

// The old state exits before the new one enters, and currentState already points to the new state
// during DoEnter. A state may call this from its own DoUpdate: the states are members of the
// seeker, so the one being left stays alive.
void Seeker_Bot::SetState(ISeeker_State& state) {
    if (currentState) currentState->DoExit(*this);
    currentState = &state;
    state.DoEnter(*this);
}

void Seeker_Bot::on_frame() {
    if (currentState) currentState->DoUpdate(*this);
}

void Seeker_Bot::StartWandering(Seeker_Bot& seekerBot) {
    start_sequence(StartWanderingCo(&seekerBot));
}

// The wait runs on this seeker, which is also the one that changes state; the argument only names
// whose agent resumes, and is tested after the wait.
bi::Sequence Seeker_Bot::StartWanderingCo(bi::Ref<Seeker_Bot> seekerBot) {
    co_await bi::wait_seconds(scan_seconds);
    if (seekerBot && seekerBot->agent) seekerBot->agent->resume();
    // PlayerMode is shared, so this clears the flag for every seeker. Left true, it would send a
    // follow state back to scanning as long as the player hides.
    if (PlayerMode::Instance) PlayerMode::Instance->canScan = false;
    SetState(wanderState);
}

// Each tagged contact overwrites both references, so touching the player clears hiderBot and
// touching a bot clears hiderPlayer.
void Seeker_Bot::on_trigger_enter(bi::Collider& other) {
    bi::GameObject& touched = other.game_object();
    if (!canKill || !touched.compare_tag("Player")) return;
    hiderBot = touched.get_component<Hider_Bot>();
    // Passing false and this makes each tick fire "Hit" on this seeker's animator instead of the
    // player seeker's.
    if (hiderBot && !hiderBot->isHiding && hiderBot->healthBar)
        hiderBot->healthBar->ToggleAndDealDamage(true, hiderBot.get(), false, this);
    hiderPlayer = touched.get_component<Hider>();
    if (hiderPlayer && !hiderPlayer->isHiding) {
        Feedback::Main(engine()).HapticFeedback(1);
        // With no bot given, a bar that reaches 0 ends the player hider bound to it earlier.
        if (hiderPlayer->healthBar)
            hiderPlayer->healthBar->ToggleAndDealDamage(true, nullptr, false, this);
    }
}

// Unlike entry, this tests neither canKill nor isHiding, so a drain also stops for a hider that
// hid during the contact.
void Seeker_Bot::on_trigger_leave(bi::Collider& other) {
    bi::GameObject& touched = other.game_object();
    if (!touched.compare_tag("Player")) return;
    if (Hider_Bot* bot = touched.get_component<Hider_Bot>()) {
        bot->ToggleHealthBar(false, false, nullptr);
        bot->DealDamage(false);
        hiderBot.reset();
    }
    if (Hider* player = touched.get_component<Hider>()) {
        player->DealDamage(false);
        hiderPlayer.reset();
    }
}

// Last link of the strike: a health tick fires "Hit", the animation calls BloodFXBot, and that
// calls this. After contact ends the reference is reset and no blood plays for that hider.
void Seeker_Bot::PlayBloodFX() {
    if (hiderPlayer && hiderPlayer->bloodFX) hiderPlayer->bloodFX->play();
    if (hiderBot && hiderBot->bloodFX) hiderBot->bloodFX->play();
}

void Seeker_Bot::SetTrigger(const char* trigger) {
    if (anim) anim->set_trigger(trigger);
}

// The follow state calls this every frame, so the test keeps the trigger from being fired again
// and again. It relies on the animator state and its trigger sharing one name.
void Seeker_Bot::SetTriggerUnlessIn(const char* state) {
    if (anim && anim->current_state_name() != state) anim->set_trigger(state);
}

void Seeker_Bot::ShowWarning(bool visible) {
    if (warning && warning->active_self() != visible) warning->set_active(visible);
}

// The point is absolute, not an offset from the seeker. At height 0.5, draws of 4 and -7 give the
// destination (4, 0.5, -7).
void Seeker_Bot::GoToRandomPoint() {
    bi::Random& random = engine().random();
    const float x = float(random.range(wander_from, wander_to));
    const float z = float(random.range(wander_from, wander_to));
    if (agent) agent->set_destination({x, transform().position().y, z});
}

Hider* Seeker_Bot::ExposedPlayer() {
    Hider* player = PlayerManager::Instance ? PlayerManager::Instance->playerHider.get() : nullptr;
    return player && !player->isHiding ? player : nullptr;
}

// Takes roster order, not distance; the follow state measures distances itself. Caught bots are
// erased from the roster on conversion, so they are not returned.
Hider_Bot* Seeker_Bot::FirstExposedBot() {
    if (!PlayerManager::Instance) return nullptr;
    for (const auto& bot : PlayerManager::Instance->hiders)
        if (bot && !bot->isHiding && bot->game_object().active_self()) return bot.get();
    return nullptr;
}

// The three states and currentState are not registered; start_hunting sets currentState at run
// time.
void Seeker_Bot::reflect(bi::TypeBuilder<Seeker_Bot>& t) {
    t.field("seekerSkin", &Seeker_Bot::seekerSkin);
    t.field("hiderSkin", &Seeker_Bot::hiderSkin);
    t.field("counterText", &Seeker_Bot::counterText);
    t.field("agent", &Seeker_Bot::agent);
    t.field("rend", &Seeker_Bot::rend);
    t.field("indicatorTarget", &Seeker_Bot::indicatorTarget);
    t.field("radar", &Seeker_Bot::radar);
    t.field("stunnedFX", &Seeker_Bot::stunnedFX);
    t.field("timer", &Seeker_Bot::timer);
    t.field("warning", &Seeker_Bot::warning);
    t.field("canKill", &Seeker_Bot::canKill);
    t.field("col", &Seeker_Bot::col);
    t.field("outlineMat", &Seeker_Bot::outlineMat);
    t.field("anim", &Seeker_Bot::anim);
    t.field("hiderPlayer", &Seeker_Bot::hiderPlayer);
    t.field("hiderBot", &Seeker_Bot::hiderBot);
    t.field("speed", &Seeker_Bot::speed);
    t.sequence("StartCountdown", &Seeker_Bot::StartCountdown);
}
