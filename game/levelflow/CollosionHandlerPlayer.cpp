// The player character's pickups, told apart by their marker component on objects tagged
// "Collectible". The freeze stops every hider bot for 10 s and uncovers those in hiding (they
// stay exposed in their spots afterwards). The spin widens the character's collider, turns its
// visual root once every 0.35 s and adds 1 to its speed for 10 s; a second spin pickup while
// one acts only starts the 10 s again, so one StopSpinning undoes exactly one spin. Gold
// flattens out of sight and adds its value to the level's coins.

#include "game/levelflow/CollosionHandlerPlayer.h"

#include "game/economy/AudioManager.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/Selector.h"
#include "game/levelflow/FreezePowerUp.h"
#include "game/levelflow/Gold.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/SpinPowerUp.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/TweenSystem.h"

namespace {
constexpr float gold_flatten_seconds = 0.15f;
constexpr float spin_speed_bonus = 1;

// Does nothing when a link is missing; the base Selector, for one, answers null for its animator.
void set_character_trigger(JoystickMovement* movement, const char* trigger) {
    if (!movement || !movement->characterSelection) return;
    if (bi::Animator* animator = movement->characterSelection->GetAnimator())
        animator->set_trigger(trigger);
}
}  // namespace

void CollosionHandlerPlayer::on_created() {
    Instance = this;
    col = game_object().get_component<bi::CapsuleCollider>();
}

void CollosionHandlerPlayer::on_trigger_enter(bi::Collider& other) {
    bi::GameObject& pickup = other.game_object();
    if (!pickup.compare_tag("Collectible")) return;
    // The first marker found decides, so an object with two markers has one effect: freeze before
    // spin, spin before gold.
    if (pickup.get_component<FreezePowerUp>())
        freeze(pickup);
    else if (pickup.get_component<SpinPowerUp>())
        spin(pickup);
    else if (pickup.get_component<Gold>())
        collect(other);
}

void CollosionHandlerPlayer::freeze(bi::GameObject& pickup) {
    pickup.set_active(false);
    if (PlayerManager::Instance) {
        for (const auto& bot : PlayerManager::Instance->hiders) {
            if (!bot) continue;
            // Only this step depends on hiding, and Unfreeze has no counterpart to it.
            if (bot->isHiding) bot->FreezeHiddingObj();
            if (bot->freezeObj) bot->freezeObj->set_active(true);
            if (bot->anim) bot->anim->set_enabled(false);
            if (bot->agent && bot->agent->is_active_and_enabled()) bot->agent->stop();
        }
    }
    // The delayed call goes by name, so the string must match the one given to t.method in
    // reflect.
    invoke("Unfreeze", power_up_seconds);
}

void CollosionHandlerPlayer::Unfreeze() {
    if (!PlayerManager::Instance) return;
    for (const auto& bot : PlayerManager::Instance->hiders) {
        if (!bot) continue;
        if (bot->freezeObj) bot->freezeObj->set_active(false);
        if (bot->anim) bot->anim->set_enabled(true);
        if (bot->agent && bot->agent->is_active_and_enabled()) bot->agent->resume();
    }
}

void CollosionHandlerPlayer::spin(bi::GameObject& pickup) {
    pickup.set_active(false);
    // The timer restarts before the isSpinning test, so a pickup 6 s into a spin moves its end
    // from 10 s to 16 s after the first one.
    cancel_invoke("StopSpinning");
    invoke("StopSpinning", power_up_seconds);
    // The speed bonus is added, not set, so a repeat past this line would leave the character 1
    // too fast after the single subtraction in StopSpinning.
    if (isSpinning) return;
    if (col) col->set_radius(spinning_radius);
    isSpinning = true;
    JoystickMovement* moving = movement();
    set_character_trigger(moving, "Spin");
    if (bi::TweenSystem* tweens = engine().system<bi::TweenSystem>(); tweens && main) {
        // The turn is relative and covers the full 360 degrees about y; taken as a plain target,
        // 360 would equal an unrotated start and nothing would move. It repeats until StopSpinning
        // kills it.
        tween = tweens
                    ->local_rotate_to(main, glm::vec3(0, 360, 0), spin_turn_seconds,
                                      bi::RotateMode::beyond_360)
                    .relative()
                    .ease(bi::Ease::linear)
                    .loops(-1, bi::LoopType::restart);
    }
    if (spinSFX) spinSFX->play();
    if (moving) moving->MoveSpeed += spin_speed_bonus;
}

// Runs from the timer, or earlier when called directly, in which case the pending timer is
// cancelled. The isSpinning test makes a second call do nothing; without it the speed would drop 1
// below its normal value.
void CollosionHandlerPlayer::StopSpinning() {
    if (!isSpinning) return;
    cancel_invoke("StopSpinning");
    if (col) col->set_radius(resting_radius);
    isSpinning = false;
    JoystickMovement* moving = movement();
    set_character_trigger(moving, "Idle");
    // The tween must be dead before the rotation is reset below, or its next step would turn the
    // root again. The reset is to the identity, so the root is expected to rest unrotated in its
    // parent.
    tween.kill();
    if (spinSFX) spinSFX->stop();
    if (moving) moving->MoveSpeed -= spin_speed_bonus;
    if (main) main->transform().set_local_rotation(glm::quat(1, 0, 0, 0));
}

void CollosionHandlerPlayer::collect(bi::Collider& gold) {
    // The object stays active while it shrinks, so its collider goes off at once to keep the same
    // gold from being counted twice.
    gold.set_enabled(false);
    if (bi::TweenSystem* tweens = engine().system<bi::TweenSystem>())
        tweens->scale_to(bi::Ref<bi::GameObject>(&gold.game_object()), glm::vec3(0, 1, 0),
                         gold_flatten_seconds);
    // The Gold pointer is used unchecked because on_trigger_enter calls this only after finding
    // that component.
    collectedCoins += gold.game_object().get_component<Gold>()->value;
    if (AudioManager::Instance) AudioManager::Instance->PlayCoinSFX();
}

JoystickMovement* CollosionHandlerPlayer::movement() const {
    return game_object().get_component<JoystickMovement>();
}

void CollosionHandlerPlayer::reflect(bi::TypeBuilder<CollosionHandlerPlayer>& t) {
    t.field("spinSFX", &CollosionHandlerPlayer::spinSFX);
    t.field("main", &CollosionHandlerPlayer::main);
    t.field("colorFullTexture", &CollosionHandlerPlayer::colorFullTexture);
    t.field("isSpinning", &CollosionHandlerPlayer::isSpinning);
    t.field("collectedCoins", &CollosionHandlerPlayer::collectedCoins);
    t.method("StopSpinning", &CollosionHandlerPlayer::StopSpinning);
    t.method("Unfreeze", &CollosionHandlerPlayer::Unfreeze);
}
