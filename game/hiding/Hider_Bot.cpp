// A computer-controlled hider.
// - OnStart switches its indicator off, names it "Hider" and starts the state machine: wandering
//   in paint war, looking for a spot otherwise; every frame the active state picks the next one.
// - Placed in a spot it is posed there at once, wears the spot's mask and leaves after a whole
//   number of seconds (5 to 11 where the player hides, 8 to 15 where the player seeks); a wrong
//   mask leaves it shown and counted as not hiding. A dead or frozen bot stays where it is.
// - Its main colour's alpha shows (1) or conceals (0) it; only seek levels conceal it.
// - A bot that vanishes at death frees the spot it sat in, so the spot stays usable.

#include "game/hiding/Hider_Bot.h"

#include "game/economy/Feedback.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/HidingSpotHolder.h"
#include "game/levelflow/GameMode.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/seeking/HealthBar.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"

void Hider_Bot::OnStart() {
    if (indicatorTarget) indicatorTarget->set_enabled(false);
    game_object().set_name("Hider");
    const Level* level =
        LevelManager::Instance ? LevelManager::Instance->GetCurrentLevel() : nullptr;
    const bool paint_war = level && level->gameMode == GameMode::PaintWar;
    currentState = paint_war ? static_cast<IHider_State*>(&hiderWanderState) : &hiderHidingState;
    currentState = currentState->DoStart(*this);
}

void Hider_Bot::on_frame() {
    if (currentState) currentState = currentState->DoUpdate(*this);
}

void Hider_Bot::GetInPos(const std::string& pose, const glm::vec3& pos, const glm::quat& rot,
                         HidingSpot& hidingSpot, const std::shared_ptr<bi::Texture2D>& texture,
                         bool isWrongmask) {
    isHiding = !isWrongmask;
    set_alpha(isWrongmask ? 1.f : 0.f);
    take_spot(pose, pos, rot, hidingSpot, texture, stay_min_player_seeks, stay_max_player_seeks);
}

void Hider_Bot::GetInPos(const std::string& pose, const glm::vec3& pos, const glm::quat& rot,
                         HidingSpot& hidingSpot, const std::shared_ptr<bi::Texture2D>& texture) {
    isHiding = true;
    take_spot(pose, pos, rot, hidingSpot, texture, stay_min_player_hides, stay_max_player_hides);
}

void Hider_Bot::take_spot(const std::string& pose, const glm::vec3& pos, const glm::quat& rot,
                          HidingSpot& hidingSpot, const std::shared_ptr<bi::Texture2D>& texture,
                          int stay_min, int stay_max) {
    hasReached = true;
    if (agent) agent->set_enabled(false);
    transform().set_parent(&hidingSpot.transform());
    SetTrigger(pose);
    transform().set_rotation(rot);
    transform().set_local_position(pos);
    if (rend) rend->material().main_texture = texture;
    invoke("BotChangePos", float(engine().random().range(stay_min, stay_max + 1)));
}

void Hider_Bot::BotChangePos() {
    if (isDead) return;
    GetOutOfPos();
    currentState = hiderHidingState.FindEmptySlotForBot(*this);
}

void Hider_Bot::GetOutOfPos() {
    set_alpha(1);
    isHiding = false;
    hasReached = false;
    if (agent) agent->set_enabled(true);
    transform().set_parent(PlayerManager::Instance ? &PlayerManager::Instance->transform()
                                                   : nullptr);
    if (spot) spot->EnableCutout();
    SetTrigger("Run");
}

void Hider_Bot::ToggleBotVisibility(bool unhide) {
    if (unhide)
        set_alpha(1);
    else if (isHiding && !isDead)
        set_alpha(0);
}

void Hider_Bot::ToggleHealthBar(bool status, bool isPlayerDealingDamage, Seeker_Bot* seekerBot) {
    if (healthBar) healthBar->ToggleAndDealDamage(status, this, isPlayerDealingDamage, seekerBot);
}

void Hider_Bot::DealDamage(bool status) {
    if (healthBar) healthBar->DealDamage(status);
}

void Hider_Bot::FreezeHiddingObj() {
    if (!isHiding) return;
    isHiding = false;
    cancel_invoke("BotChangePos");
}

void Hider_Bot::SetHiderHealth() {
    if (healthBar) healthBar->SetHealth();
}

void Hider_Bot::ApplyColors(const std::shared_ptr<bi::Texture2D>& colorFullTexture) {
    Feedback::Main(engine()).HapticFeedback(1);
    isHiding = false;
    if (rend) rend->material().main_texture = colorFullTexture;
}

void Hider_Bot::Die() {
    if (rend) rend->material().main_texture = blackTexture;
    isHiding = true;
    SetTrigger("Die");
    isDead = true;
    invoke("DieEffect", die_effect_delay);
    if (agent) agent->set_enabled(false);
    set_enabled(false);
}

void Hider_Bot::DieEffect() {
    if (particleFX) {
        particleFX->transform().set_parent(nullptr);
        particleFX->set_active(true);
    }
    if (hasReached && spot) spot->EnableCutout();
    game_object().set_active(false);
}

void Hider_Bot::SetTrigger(const std::string& trigger) {
    if (anim) anim->set_trigger(trigger);
}

void Hider_Bot::MoveTo(const glm::vec3& target) {
    if (agent) agent->set_destination(target);
}

bool Hider_Bot::HeadForFreeSpot() {
    HidingSpot* s = HidingSpotHolder::Instance
                        ? HidingSpotHolder::Instance->GetEmptyAndAvailableSpot()
                        : nullptr;
    if (!s || spot == s) return false;
    spot = s;
    MoveTo(s->GetCenterPos());
    SetTrigger("Run");
    return true;
}

bool Hider_Bot::Arrived(float distance) const {
    return agent && !agent->path_pending() && agent->remaining_distance() <= distance;
}

void Hider_Bot::set_alpha(float alpha) {
    if (rend) rend->material().color = {1, 1, 1, alpha};
}

void Hider_Bot::reflect(bi::TypeBuilder<Hider_Bot>& t) {
    t.field("anim", &Hider_Bot::anim);
    t.field("rend", &Hider_Bot::rend);
    t.field("allRend", &Hider_Bot::allRend);
    t.field("agent", &Hider_Bot::agent);
    t.field("hasReached", &Hider_Bot::hasReached);
    t.field("spot", &Hider_Bot::spot);
    t.field("indicatorTarget", &Hider_Bot::indicatorTarget);
    t.field("freezeObj", &Hider_Bot::freezeObj);
    t.field("warningIcon", &Hider_Bot::warningIcon);
    t.field("bloodFX", &Hider_Bot::bloodFX);
    t.field("isHiding", &Hider_Bot::isHiding);
    t.field("particleFX", &Hider_Bot::particleFX);
    t.field("blackTexture", &Hider_Bot::blackTexture);
    t.field("healthBar", &Hider_Bot::healthBar);
    t.field("isDead", &Hider_Bot::isDead);
    t.method("BotChangePos", &Hider_Bot::BotChangePos);
    t.method("DieEffect", &Hider_Bot::DieEffect);
}
