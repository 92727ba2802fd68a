// The start tap. By the current level's kind:
// - Bonus: the clock starts, every bot leaves, the player runs alone 2 faster.
// - PaintWar: the clock starts, the bots are started and all but the first two switched off
//   again, the player runs 1 faster.
// - Hide-and-seek: below position 5 two bots leave, up to position 9 one; the hide tutorial
//   then shows its video and waits, later levels give the roles at once.

#include "game/levelflow/GameStartManager.h"

#include "game/hiding/Hider.h"
#include "game/hiding/JoystickMovement.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/Tutorial.h"
#include "game/levelflow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/VirtualCamera.h"
#include "services/AdsManager.h"

namespace {
constexpr float bonus_speed_bonus = 2;
constexpr float paint_war_speed_bonus = 1;
constexpr int paint_war_bots_switched_off = 3;

// Bots removed from hide-and-seek levels by position: two before 5, one up to 9, none after.
int bots_removed_at(int position) {
    return position < 5 ? 2 : position <= 9 ? 1 : 0;
}
}  // namespace

void GameStartManager::on_created() {
    Instance = this;
}

void GameStartManager::StartGameplay() {
    levelflow::show(cam, false);
    LevelManager* levels = LevelManager::Instance.get();
    PlayerManager* roster = PlayerManager::Instance.get();
    if (!levels || !roster) {
        engine().log().error(
            "GameStartManager: cannot start, the scene has no LevelManager or PlayerManager");
        return;
    }
    const Level* level = levels->GetCurrentLevel();
    const GameMode mode = level ? level->gameMode : GameMode::HideAndSeek;
    roster->TurnOnAllPlayersWhenPlayerHider();
    float speedBonus = 0;
    switch (mode) {
        case GameMode::Bonus:
            levelflow::show(timer, true);
            roster->TurnOffAllBots();
            if (UIManager::Instance) UIManager::Instance->TurnOffStartScreen();
            roster->isHider = true;
            if (GoalManager::Instance) GoalManager::Instance->OnStart();
            speedBonus = bonus_speed_bonus;
            break;
        case GameMode::PaintWar:
            levelflow::show(timer, true);
            roster->StartBotsBehaviour();
            if (UIManager::Instance) UIManager::Instance->TurnOffStartScreen();
            roster->isHider = true;
            if (GoalManager::Instance) GoalManager::Instance->OnStart();
            roster->TurnOffBots(paint_war_bots_switched_off);
            speedBonus = paint_war_speed_bonus;
            break;
        default: {
            const int position = levels->currentLevel;
            roster->TurnOffBots(bots_removed_at(position));
            if (position > 1) {
                roster->SetPlayerAsHider();
                return;
            }
            roster->SetPlayerAsHiderTut();
            if (Tutorial::Instance) Tutorial::Instance->ToggleHideTutVideo(true);
            if (UIManager::Instance) UIManager::Instance->TurnOffStartScreen();
            return;
        }
    }
    if (Hider* hider = roster->playerHider.get()) {
        if (auto* movement = hider->game_object().get_component<JoystickMovement>())
            movement->MoveSpeed += speedBonus;
        hider->StartTrailFX();
    }
}

void GameStartManager::ShowAudioLogoAd() {
    Orvella::AdsManager::ShowAudioLogo();
}

void GameStartManager::reflect(bi::TypeBuilder<GameStartManager>& t) {
    t.field("cam", &GameStartManager::cam);
    t.field("timer", &GameStartManager::timer);
    t.method("StartGameplay", &GameStartManager::StartGameplay);
    t.method("ShowAudioLogoAd", &GameStartManager::ShowAudioLogoAd);
}
