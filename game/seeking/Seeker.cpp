// The player as the seeker.
// - OnStart shows the seeker look and its radar, switches to the countdown camera, hides the
//   joystick and widens the trigger volume to 0.75, three quarters of a unit ahead; the countdown
//   3, 2, 1 then gives the joystick and the catching back (the clock too, except on the seek
//   tutorial).
// - Pickups work from the start: the radar booster doubles the reach for 7 s, the speed boost
//   adds 1.5 to the running speed for 7 s; each effect undoes itself, so two at once stack.
// - A "Player"-tagged bot that is alive is caught on contact, hiding or not (the radar shows it):
//   its bar drains with the player as the attacker; leaving it stops the drain and conceals it
//   again if it still hides. Nothing happens while the player is a hider.

#include "game/seeking/Seeker.h"

#include "game/economy/Feedback.h"
#include "game/economy/SkinSelector.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/JoystickMovement.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerSide.h"
#include "game/levelflow/RadarSizeBooster.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/SpeedBoost.h"
#include "game/seeking/Countdown.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Text.h"

using levelflow::show;

namespace {

void set_capsule_forward(bi::CapsuleCollider& col, float forward) {
    col.set_center({col.center().x, col.center().y, forward});
}

}  // namespace

void Seeker::OnStart() {
    show(hiderSkin, false);
    show(seekerSkin, true);
    skinSelector = seekerSkin ? seekerSkin->get_component_in_children<SkinSelector>(true) : nullptr;
    show(radar, true);
    show(playerSeekerCam, true);
    if (joyStick) joyStick->game_object().set_active(false);
    game_object().set_name("Player_Seeker");
    col = game_object().get_component<bi::CapsuleCollider>();
    if (col) {
        col->set_radius(catch_radius);
        set_capsule_forward(*col, capsule_forward);
    }
    start_sequence(TimerCo());
}

bi::Sequence Seeker::TimerCo() {
    show(arrowIcon, false);
    SetTrigger("Counting");
    co_await seeking::count_down(counterText);
    const bi::GameObject* seekTutorial =
        LevelManager::Instance ? LevelManager::Instance->seekTutLevel.get() : nullptr;
    if (!seekTutorial || !seekTutorial->active_in_hierarchy()) show(timer, true);
    show(playerSeekerCam, false);
    SetTrigger("Idle");
    canKill = true;
    if (joyStick) joyStick->game_object().set_active(true);
    show(arrowIcon, true);
}

void Seeker::on_trigger_enter(bi::Collider& other) {
    if (levelflow::player_hides()) return;
    bi::GameObject& touched = other.game_object();
    bi::TweenSystem* tweens = engine().system<bi::TweenSystem>();
    if (touched.get_component<RadarSizeBooster>()) {
        touched.set_active(false);
        if (tweens && radar)
            tweens->scale_to(radar, glm::vec3(boosted_radar_scale), radar_tween_seconds);
        if (col) {
            col->set_radius(col->radius() * 2);
            set_capsule_forward(*col, boosted_capsule_forward);
        }
        invoke("ResetRadar", pickup_seconds);
    }
    if (touched.get_component<SpeedBoost>()) {
        touched.set_active(false);
        if (trailSFX) trailSFX->play();
        if (JoystickMovement* run = movement()) run->MoveSpeed += speed_boost;
        invoke("ResetSpeed", pickup_seconds);
    }
    if (!canKill || !touched.compare_tag("Player")) return;
    hiderBot = touched.get_component<Hider_Bot>();
    if (!hiderBot || hiderBot->isDead) return;
    Feedback::Main(engine()).HapticFeedback(1);
    hiderBot->ToggleHealthBar(true, true, nullptr);
    hiderBot->ToggleBotVisibility(true);
}

void Seeker::on_trigger_leave(bi::Collider& other) {
    if (levelflow::player_hides()) return;
    if (Hider_Bot* bot = other.game_object().get_component<Hider_Bot>()) {
        bot->ToggleHealthBar(false, false, nullptr);
        bot->ToggleBotVisibility(false);
    }
}

void Seeker::ResetRadar() {
    if (col) {
        col->set_radius(col->radius() / 2);
        set_capsule_forward(*col, capsule_forward);
    }
    if (bi::TweenSystem* tweens = engine().system<bi::TweenSystem>(); tweens && radar)
        tweens->scale_to(radar, glm::vec3(1), radar_tween_seconds);
}

void Seeker::ResetSpeed() {
    if (trailSFX) trailSFX->stop();
    if (JoystickMovement* run = movement()) run->MoveSpeed -= speed_boost;
}

void Seeker::PlayBloodFX() {
    if (hiderBot && hiderBot->bloodFX) hiderBot->bloodFX->play();
}

bi::Animator* Seeker::SkinAnimator() const {
    return skinSelector ? skinSelector->GetAnimator() : nullptr;
}

void Seeker::SetTrigger(const char* trigger) {
    if (bi::Animator* anim = SkinAnimator()) anim->set_trigger(trigger);
}

JoystickMovement* Seeker::movement() const {
    return game_object().get_component_in_children<JoystickMovement>(true);
}

void Seeker::reflect(bi::TypeBuilder<Seeker>& t) {
    t.field("counterText", &Seeker::counterText);
    t.field("joyStick", &Seeker::joyStick);
    t.field("playerSeekerCam", &Seeker::playerSeekerCam);
    t.field("radar", &Seeker::radar);
    t.field("arrowIcon", &Seeker::arrowIcon);
    t.field("seekerSkin", &Seeker::seekerSkin);
    t.field("hiderSkin", &Seeker::hiderSkin);
    t.field("trailSFX", &Seeker::trailSFX);
    t.field("timer", &Seeker::timer);
    t.field("canKill", &Seeker::canKill);
    t.field("col", &Seeker::col);
    t.field("skinSelector", &Seeker::skinSelector);
    t.field("hiderBot", &Seeker::hiderBot);
    t.method("ResetRadar", &Seeker::ResetRadar);
    t.method("ResetSpeed", &Seeker::ResetSpeed);
}
