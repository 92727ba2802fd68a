// The player hider.
// - Entering a spot: stops a spin, clears the hide tutorial's spot hints, marks the character
//   hiding in the spot (as its child), sets the pose trigger, tweens into place over 0.4 s, takes
//   the spot and hands over to PlayerMode for the judgement.
// - Leaving (the unhide button): a character still hidden collects the spot's coin once (goal
//   bar, coin icon, reward); the character returns under the roster, runs, and its joystick
//   movement comes back (nothing else gives it back after hiding).
// - Puddles repaint the whole character while the player plays the hider.
// - Death: "Die", then 2 s later the death effect and the character's object switched off.

#include "game/hiding/Hider.h"

#include "game/hiding/CharacterSelection.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/PlayerMode.h"
#include "game/hiding/Puddle.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/HideTutorial.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/UIManager.h"
#include "game/seeking/HealthBar.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/TweenSystem.h"

void Hider::on_play_begins() {
    characterSelection = game_object().get_component_in_children<CharacterSelection>();
}

void Hider::GetInPos(const std::string& pose, const glm::vec3& pos, const glm::quat& rot,
                     HidingSpot& hidingSpot, bool isBedCam) {
    if (CollosionHandlerPlayer::Instance) CollosionHandlerPlayer::Instance->StopSpinning();
    if (Tutorial* tutorial = levelflow::hide_tutorial()) {
        tutorial->ToggleHideWorldSpaceTut2(false);
        if (tutorial->hideWorldSpaceTut) tutorial->hideWorldSpaceTut->set_active(false);
    }
    isHiding = true;
    spot = &hidingSpot;
    transform().set_parent(&hidingSpot.transform());
    set_trigger(pose);
    if (auto* tweens = engine().system<bi::TweenSystem>()) {
        const bi::Ref<bi::GameObject> self(&game_object());
        tweens->local_move_to(self, pos, pose_seconds);
        tweens->rotate_to(self, rot, pose_seconds);
    } else {
        transform().set_local_position(pos);
        transform().set_rotation(rot);
    }
    hidingSpot.isAvailable = false;
    if (PlayerMode::Instance)
        PlayerMode::Instance->Hide(isBedCam);
    else
        engine().log().error("Hider on '" + game_object().path() +
                             "': no PlayerMode in the scene; nothing judges it");
}

void Hider::GetOutOfPos() {
    if (isHiding) {
        if (Tutorial* tutorial = levelflow::hide_tutorial())
            tutorial->ToggleHideWorldSpaceTut2(true);
        if (spot && !spot->collectedCoins) {
            if (GoalManager::Instance) GoalManager::Instance->OnCoinCollected();
            spot->FillCoinImage();
            if (spot->reward)
                scene().instantiate(*spot->reward, spot->GetCenterPos(), glm::quat(1, 0, 0, 0));
        }
    }
    isHiding = false;
    // A pose tween still running would pull the character back towards the spot.
    if (auto* tweens = engine().system<bi::TweenSystem>()) tweens->kill_all_of(game_object());
    transform().set_parent(PlayerManager::Instance ? &PlayerManager::Instance->transform()
                                                   : nullptr);
    set_trigger("Run");
    if (Tutorial* tutorial = levelflow::hide_tutorial()) tutorial->UnhideHandTut(false);
    if (auto* movement = game_object().get_component<JoystickMovement>())
        movement->set_enabled(true);
}

void Hider::Die() {
    // Declining the revive kills a character whose death effect has already played and
    // switched it off: there is nothing left to show.
    if (!game_object().active_in_hierarchy()) return;
    set_trigger("Die");
    invoke("DieEffect", die_effect_delay);
}

void Hider::DieEffect() {
    if (particles) {
        particles->transform().set_parent(nullptr);
        particles->set_active(true);
    }
    game_object().set_active(false);
}

void Hider::TryKilling() {
    Die();
    if (UIManager::Instance) UIManager::Instance->TurnOnFinalScreen();
}

void Hider::CancelDieInvoke() {
    game_object().set_active(false);
    cancel_invoke("DieEffect");
}

void Hider::ToggleHealthBar(bool) {
    // The bar binds itself to this hider and shows whatever the flag.
    if (healthBar) healthBar->ToggleHealthBar(false, this);
}

void Hider::DealDamage(bool status) {
    if (healthBar) healthBar->DealDamage(status);
}

void Hider::StartTrailFX() {
    if (trailFX) trailFX->play(true);
}

void Hider::on_trigger_enter(bi::Collider& other) {
    if (!PlayerManager::Instance || !PlayerManager::Instance->isHider ||
        !other.game_object().compare_tag("Puddle"))
        return;
    Puddle* puddle = other.game_object().get_component<Puddle>();
    if (!puddle) return;
    puddle->PlayFX();
    paintableTexture =
        currentRend ? currentRend->game_object().get_component<bi::PaintableTexture>() : nullptr;
    if (!paintableTexture) {
        engine().log().error("Hider on '" + game_object().path() +
                             "': the skin's renderer has no PaintableTexture; '" +
                             other.game_object().path() + "' cannot repaint it");
        return;
    }
    paintableTexture->replace(puddle->colorTex.get(), bi::colors::white);
}

void Hider::set_trigger(std::string_view trigger) {
    if (!characterSelection)
        characterSelection = game_object().get_component_in_children<CharacterSelection>();
    if (bi::Animator* animator = characterSelection ? characterSelection->GetAnimator() : nullptr)
        animator->set_trigger(trigger);
}

void Hider::reflect(bi::TypeBuilder<Hider>& t) {
    t.field("particles", &Hider::particles);
    t.field("trailFX", &Hider::trailFX);
    t.field("healthBar", &Hider::healthBar);
    t.field("paintableTexture", &Hider::paintableTexture);
    t.field("currentRend", &Hider::currentRend);
    t.field("warningIcon", &Hider::warningIcon);
    t.field("arrowIcon", &Hider::arrowIcon);
    t.field("bloodFX", &Hider::bloodFX);
    t.field("spot", &Hider::spot);
    t.field("isHiding", &Hider::isHiding);
    t.field("characterSelection", &Hider::characterSelection);
    t.method("GetOutOfPos", &Hider::GetOutOfPos);
    t.method("Die", &Hider::Die);
    t.method("TryKilling", &Hider::TryKilling);
    t.method("CancelDieInvoke", &Hider::CancelDieInvoke);
    t.method("StartTrailFX", &Hider::StartTrailFX);
    t.method("DieEffect", &Hider::DieEffect);
}
