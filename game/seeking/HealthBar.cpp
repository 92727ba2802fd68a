// The health of a hider and the drain a seeker's contact starts.
// - One drain per bar: a tick 0.2 s after the contact, then every second, until the contact ends;
//   a second contact only records the latest attacker. A drain whose timer was stopped by the
//   bar's object going inactive starts again at the next contact.
// - Each tick lowers health by 1, plays the attacker's "Hit" and at 0 ends the hider: where the
//   player seeks a bot is caught and becomes a seeker (leaving its spot, if it sat in one, so the
//   spot is free and its pending change of spot cannot steer the new seeker); where the player
//   hides a bot dies; the player dies, and the level ends with a star earned or the revive is
//   offered. A dead player's bar ticks no more until the revive.

#include "game/seeking/HealthBar.h"

#include <algorithm>

#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/PlayerSide.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/Timer.h"
#include "game/levelflow/UIManager.h"
#include "game/seeking/Seeker.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

using levelflow::player_hides;
using levelflow::show;

void HealthBar::on_created() {
    maxHealth = health;
}

void HealthBar::ToggleHealthBar(bool, Hider* player) {
    hider = player;
    show(main, true);
}

void HealthBar::ToggleAndDealDamage(bool status, Hider_Bot* bot, bool playerDealsDamage,
                                    Seeker_Bot* attacker) {
    isPlayerDealingDamage = playerDealsDamage;
    seekerBot = attacker;
    hiderBot = bot;
    show(main, status);
    DealDamage(status);
}

void HealthBar::DealDamage(bool status) {
    if (!status) {
        seekerBot.reset();
        isTakingDamage = false;
        cancel_invoke("DealDamageCO");
        return;
    }
    if (isTakingDamage && is_invoking("DealDamageCO")) return;
    invoke_repeating("DealDamageCO", first_tick, tick_every);
    isTakingDamage = true;
}

void HealthBar::DealDamageCO() {
    if (isDead) return;
    --health;
    if (fill) fill->set_fill_amount(float(health) / float(maxHealth));
    if (isPlayerDealingDamage && PlayerManager::Instance && PlayerManager::Instance->playerSeeker)
        if (bi::Animator* anim = PlayerManager::Instance->playerSeeker->SkinAnimator())
            anim->set_trigger("Hit");
    if (seekerBot && seekerBot->anim) seekerBot->anim->set_trigger("Hit");
    if (health > 0) return;
    if (Hider_Bot* bot = hiderBot.get()) {
        if (player_hides())
            bot->Die();
        else
            convert_bot(*bot);
    }
    if (Hider* player = hider.get()) kill_player(*player);
}

void HealthBar::convert_bot(Hider_Bot& bot) {
    if (GoalManager::Instance) GoalManager::Instance->OnBotKilled();
    if (bot.agent) bot.agent->set_enabled(true);
    if (bot.rend) bot.rend->material().color = bi::colors::white;
    bot.ToggleHealthBar(false, false, nullptr);
    bot.set_enabled(false);
    bot.cancel_invoke("BotChangePos");
    if (bot.hasReached) bot.GetOutOfPos();
    if (PlayerManager::Instance)
        std::erase(PlayerManager::Instance->hiders, bi::Ref<Hider_Bot>(&bot));
    Seeker_Bot* seeker = bot.game_object().get_component<Seeker_Bot>();
    if (!seeker) {
        engine().log().error("HealthBar: caught bot '" + bot.game_object().path() +
                             "' has no Seeker_Bot to join the seekers");
        return;
    }
    seeker->set_enabled(true);
    seeker->OnStart(true);
}

void HealthBar::kill_player(Hider& player) {
    isDead = true;
    player.Die();
    if (!UIManager::Instance) return;
    if (UIManager::Instance->CurrentScore > 0) {
        UIManager::Instance->TurnOnFinalScreen();
        return;
    }
    UIManager::Instance->ToggleReviveScreen(true);
    if (Timer::Instance) Timer::Instance->game_object().set_active(false);
}

void HealthBar::SetHealth() {
    maxHealth = bot_health;
    health = bot_health;
}

void HealthBar::SetMaxHealth() {
    if (Timer::Instance) Timer::Instance->game_object().set_active(true);
    isDead = false;
    health = maxHealth;
    if (fill) fill->set_fill_amount(1);
    if (PlayerManager::Instance && PlayerManager::Instance->playerHider)
        PlayerManager::Instance->playerHider->game_object().set_active(true);
}

void HealthBar::reflect(bi::TypeBuilder<HealthBar>& t) {
    t.field("main", &HealthBar::main);
    t.field("fill", &HealthBar::fill);
    t.field("health", &HealthBar::health);
    t.field("isTakingDamage", &HealthBar::isTakingDamage);
    t.field("isDead", &HealthBar::isDead);
    t.field("maxHealth", &HealthBar::maxHealth);
    t.field("hider", &HealthBar::hider);
    t.field("hiderBot", &HealthBar::hiderBot);
    t.field("seekerBot", &HealthBar::seekerBot);
    t.field("isPlayerDealingDamage", &HealthBar::isPlayerDealingDamage);
    t.method("DealDamageCO", &HealthBar::DealDamageCO);
    t.method("SetMaxHealth", &HealthBar::SetMaxHealth);
}
