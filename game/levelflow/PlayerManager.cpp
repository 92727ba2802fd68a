// The roster and role assignment.
// - When play begins it finds the player's hider and seeker and every bot among its children,
//   inactive ones included, in hierarchy order.
// - Thinning switches off the last bots of the list; a seeker is made by enabling a bot's
//   seeker component, growing it to 1.15 and taking it out of the hider lists.
// - The hide tutorial is played by the player and the third bot as the only seeker, which waits
//   for the tutorial video to close; later levels draw one seeker at random (a second one past
//   20 completed levels) and give every remaining bot 3 of 3 health and a little less speed;
//   seek mode disables the player's hider and makes every bot a little faster.
// A roster too small for a step is logged and the step does what it can.

#include "game/levelflow/PlayerManager.h"

#include <algorithm>

#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/Mask.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/HideTutorial.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/Tutorial.h"
#include "game/levelflow/UIManager.h"
#include "game/seeking/HealthBar.h"
#include "game/seeking/Seeker.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"

namespace {
constexpr float seeker_growth = 1.15f;
constexpr float seeker_growth_seconds = 0.15f;
constexpr int bot_health = 3;
constexpr float bot_speed_when_player_hides = -0.25f;
constexpr float bot_speed_when_player_seeks = 0.5f;
constexpr int second_seeker_after = 20;
constexpr size_t tutorial_seeker_index = 2;

void prepare_hider_bot(Hider_Bot& bot, float speed_change) {
    if (bot.healthBar) {
        bot.healthBar->maxHealth = bot_health;
        bot.healthBar->health = bot_health;
    }
    if (bot.agent) bot.agent->speed += speed_change;
}
}  // namespace

void PlayerManager::on_created() {
    Instance = this;
}

void PlayerManager::on_play_begins() {
    playerHider = game_object().get_component_in_children<Hider>(true);
    playerSeeker = game_object().get_component_in_children<Seeker>(true);
    hiders.clear();
    for (Hider_Bot* bot : game_object().get_components_in_children<Hider_Bot>(true))
        hiders.emplace_back(bot);
}

void PlayerManager::TurnOffBots(int botsToHide) {
    const size_t count = std::min(hiders.size(), size_t(std::max(botsToHide, 0)));
    if (count < size_t(std::max(botsToHide, 0)))
        engine().log().warning("PlayerManager: asked to switch off " + std::to_string(botsToHide) +
                               " bots, " + std::to_string(hiders.size()) + " in the roster");
    for (size_t i = hiders.size() - count; i < hiders.size(); ++i)
        levelflow::show(hiders[i], false);
    hiders.resize(hiders.size() - count);
}

void PlayerManager::TurnOffAllBots() {
    TurnOffBots(int(hiders.size()));
}

void PlayerManager::TurnOnAllPlayersWhenPlayerHider() {
    TurnPlayersWhenPlayerSeeker();
    if (joystickMovement) {
        joystickMovement->set_enabled(true);
        joystickMovement->OnStart();
    }
}

void PlayerManager::TurnPlayersWhenPlayerSeeker() {
    levelflow::show(playerHider, true);
    for (const auto& bot : hiders) levelflow::show(bot, true);
}

void PlayerManager::grow(bi::GameObject& character) {
    levelflow::tweens(*this).scale_to(&character, glm::vec3(seeker_growth), seeker_growth_seconds);
}

bool PlayerManager::player_caught() const {
    return playerHider && playerHider->healthBar && playerHider->healthBar->isDead;
}

Seeker_Bot* PlayerManager::make_seeker(size_t index) {
    Hider_Bot* bot = hiders[index].get();
    hiders.erase(hiders.begin() + std::ptrdiff_t(index));
    if (!bot) return nullptr;
    bi::GameObject& character = bot->game_object();
    std::erase_if(allHiders,
                  [&](const bi::Ref<bi::GameObject>& o) { return o.get() == &character; });
    Seeker_Bot* seeker = character.get_component<Seeker_Bot>();
    if (!seeker) {
        engine().log().error("PlayerManager: bot '" + character.path() +
                             "' has no Seeker_Bot to become a seeker");
        return nullptr;
    }
    seeker->set_enabled(true);
    grow(character);
    return seeker;
}

void PlayerManager::SetPlayerAsHiderTut() {
    if (Tutorial* tutorial = levelflow::hide_tutorial())
        levelflow::show(tutorial->hideWorldSpaceTut, true);
    if (playerHider) playerHider->ToggleHealthBar(true);
    isHider = true;
    if (hiders.size() <= tutorial_seeker_index)
        engine().log().warning("PlayerManager: the hide tutorial needs 3 bots, the roster has " +
                               std::to_string(hiders.size()) + "; the last one seeks");
    if (!hiders.empty())
        seekerBot = make_seeker(std::min(tutorial_seeker_index, hiders.size() - 1));
    for (const auto& bot : hiders) levelflow::show(bot, false);
}

void PlayerManager::StartBotsTut() {
    StartBotsBehaviourTut();
    if (seekerBot) seekerBot->OnStart(false);
}

void PlayerManager::StartBotsBehaviourTut() {
    if (UIManager::Instance) UIManager::Instance->TurnOffStartScreen();
    if (GoalManager::Instance) GoalManager::Instance->OnStart();
}

void PlayerManager::SetPlayerAsHider() {
    isHider = true;
    if (playerHider) playerHider->ToggleHealthBar(true);
    for (const auto& bot : hiders)
        if (bot) bot->ToggleHealthBar(false, false, nullptr);
    if (hiders.empty()) {
        engine().log().error("PlayerManager: no bot in the roster to become the seeker");
    } else {
        seekerBot = make_seeker(size_t(engine().random().range(0, int(hiders.size()))));
    }
    // The candidate is drawn whether or not it becomes a seeker.
    bi::Ref<Seeker_Bot> second;
    if (!hiders.empty()) {
        const size_t candidate = size_t(engine().random().range(0, int(hiders.size())));
        if (LevelManager::Instance && LevelManager::Instance->infiniteLevel > second_seeker_after)
            second = make_seeker(candidate);
    }
    StartBotsBehaviour();
    if (seekerBot) seekerBot->OnStart(false);
    if (second) second->OnStart(false);
    for (const auto& bot : hiders)
        if (bot) prepare_hider_bot(*bot, bot_speed_when_player_hides);
}

void PlayerManager::SetPlayerAsSeeker() {
    TurnPlayersWhenPlayerSeeker();
    levelflow::show(cam, false);
    isHider = false;
    if (playerSeeker) {
        grow(playerSeeker->game_object());
        playerSeeker->set_enabled(true);
    }
    if (playerHider) {
        playerHider->isHiding = true;
        playerHider->set_enabled(false);
    }
    if (playerSeeker) playerSeeker->OnStart();
    if (joystickMovement) {
        joystickMovement->set_enabled(true);
        joystickMovement->OnStart();
    }
    StartBotsBehaviour();
    for (const auto& bot : hiders)
        if (bot) prepare_hider_bot(*bot, bot_speed_when_player_seeks);
}

void PlayerManager::StartBotsBehaviour() {
    if (Mask::Instance) Mask::Instance->PrepareBotMasks();
    if (UIManager::Instance) UIManager::Instance->TurnOffStartScreen();
    if (GoalManager::Instance) GoalManager::Instance->OnStart();
    // A bot's start may change the roster; the bots of this moment are started.
    const std::vector<bi::Ref<Hider_Bot>> bots = hiders;
    for (const auto& bot : bots)
        if (bot) bot->set_enabled(true);
    for (const auto& bot : bots) {
        if (!bot) continue;
        bot->set_enabled(true);
        bot->OnStart();
    }
}

void PlayerManager::reflect(bi::TypeBuilder<PlayerManager>& t) {
    t.field("isHider", &PlayerManager::isHider);
    t.field("hiders", &PlayerManager::hiders);
    t.field("allHiders", &PlayerManager::allHiders);
    t.field("playerHider", &PlayerManager::playerHider);
    t.field("playerSeeker", &PlayerManager::playerSeeker);
    t.field("joystickMovement", &PlayerManager::joystickMovement);
    t.field("cam", &PlayerManager::cam);
    t.field("seekerBot", &PlayerManager::seekerBot);
    t.method("TurnOffAllBots", &PlayerManager::TurnOffAllBots);
    t.method("TurnOnAllPlayersWhenPlayerHider", &PlayerManager::TurnOnAllPlayersWhenPlayerHider);
    t.method("TurnPlayersWhenPlayerSeeker", &PlayerManager::TurnPlayersWhenPlayerSeeker);
    t.method("SetPlayerAsHiderTut", &PlayerManager::SetPlayerAsHiderTut);
    t.method("StartBotsTut", &PlayerManager::StartBotsTut);
    t.method("StartBotsBehaviourTut", &PlayerManager::StartBotsBehaviourTut);
    t.method("SetPlayerAsHider", &PlayerManager::SetPlayerAsHider);
    t.method("SetPlayerAsSeeker", &PlayerManager::SetPlayerAsSeeker);
    t.method("StartBotsBehaviour", &PlayerManager::StartBotsBehaviour);
}
