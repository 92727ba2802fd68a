// The level's goal.
// - OnStart lifts the run camera to height 20 over 1 s, then shows the goal of the level's kind
//   and the player's role: nothing more in a bonus level, the paint-war display, the coin bar
//   of a hider (without its middle star in the hide tutorial), or the seeker's kill count
//   "{0}/{1}" (2 catches on the seek tutorial, else 5) with the coin displays hidden.
// - Each collected coin fills the bar by a third (a half in the hide tutorial); the bar at
//   0.33, 0.66 and 1 earns stars 1, 2 and 3, a star mark animating once as it goes, and the
//   full bar ends the level.
// - Each catch counts; the last one earns three stars and ends the level.

#include "game/levelflow/GoalManager.h"

#include <algorithm>

#include "game/economy/AudioManager.h"
#include "game/levelflow/Coins.h"
#include "game/levelflow/HideTutorial.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerSide.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/StarTweener.h"
#include "game/levelflow/UIManager.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float playing_height = 20;
constexpr float camera_rise_seconds = 1;
constexpr int seek_tutorial_catches = 2;
constexpr int seek_mode_catches = 5;
constexpr float kill_punch = 0.15f;
constexpr float kill_punch_seconds = 0.15f;
constexpr int punch_vibrato = 10;
constexpr float punch_elasticity = 1;
constexpr int max_score = 3;
}  // namespace

void GoalManager::on_created() {
    Instance = this;
}

void GoalManager::OnStart() {
    if (runCam) {
        const glm::vec3 offset = runCam->follow_offset;
        levelflow::tweens(*this).follow_offset_to(runCam, {offset.x, playing_height, offset.z},
                                                  camera_rise_seconds);
    }
    const LevelManager* levels = LevelManager::Instance.get();
    const Level* level = levels ? levels->GetCurrentLevel() : nullptr;
    const GameMode mode = level ? level->gameMode : GameMode::HideAndSeek;
    if (mode == GameMode::Bonus) return;
    if (mode == GameMode::PaintWar) {
        levelflow::show(coinsText, false);
        levelflow::show(paintWarGoal, true);
        return;
    }
    if (levelflow::player_hides()) {
        if (levelflow::playing_hide_tutorial() && star2) {
            if (bi::Transform* holder = star2->transform().parent())
                holder->game_object().set_active(false);
        }
        levelflow::show(killCountText, false);
        levelflow::show(coinsText, true);
        return;
    }
    levelflow::show(killCountText, true);
    const bool seekTutorial =
        levels && levels->seekTutLevel && levels->seekTutLevel->active_in_hierarchy();
    hidersCount = seekTutorial ? seek_tutorial_catches : seek_mode_catches;
    show_kill_count();
    levelflow::show(fill, false);
    levelflow::show(coinsText, false);
    if (level) levelflow::show(level->GetCoins(), false);
}

void GoalManager::OnCoinCollected() {
    ++coinCount;
    const float bar = std::clamp(
        levelflow::playing_hide_tutorial() ? coinCount * 0.5f : coinCount / 3.f, 0.f, 1.f);
    if (fill) fill->set_fill_amount(bar);
    if (AudioManager::Instance) AudioManager::Instance->PlayCoinSFX();
    earn_star(bar, 0.33f, 1, star1);
    earn_star(bar, 0.66f, 2, star2);
    earn_star(bar, 1.f, 3, star3);
    if (bar >= 1.f && UIManager::Instance) UIManager::Instance->TurnOnFinalScreen();
}

void GoalManager::earn_star(float bar, float threshold, int score,
                            const bi::Ref<bi::GameObject>& mark) {
    if (bar < threshold) return;
    if (UIManager::Instance) UIManager::Instance->CurrentScore = score;
    if (mark && mark->active_self() && StarTweener::Instance && StarTweener::Instance->starAnim)
        StarTweener::Instance->starAnim->play();
    levelflow::show(mark, false);
}

void GoalManager::OnBotKilled() {
    ++killCount;
    show_kill_count();
    if (killCountText)
        levelflow::tweens(*this).punch_scale(levelflow::object_of(*killCountText),
                                             glm::vec3(kill_punch), kill_punch_seconds,
                                             punch_vibrato, punch_elasticity);
    if (killCount >= hidersCount && UIManager::Instance) {
        UIManager::Instance->CurrentScore = max_score;
        UIManager::Instance->TurnOnFinalScreen();
    }
}

void GoalManager::SetPlayerHiderGoal() {
    levelflow::show(coinsText, false);
}

void GoalManager::show_kill_count() {
    if (killCountText) killCountText->text = levelflow::fraction(killCount, hidersCount);
}

void GoalManager::reflect(bi::TypeBuilder<GoalManager>& t) {
    t.field("coinsText", &GoalManager::coinsText);
    t.field("killCountText", &GoalManager::killCountText);
    t.field("paintWarGoal", &GoalManager::paintWarGoal);
    t.field("fill", &GoalManager::fill);
    t.field("star1", &GoalManager::star1);
    t.field("star2", &GoalManager::star2);
    t.field("star3", &GoalManager::star3);
    t.field("runCam", &GoalManager::runCam);
    t.field("coinCount", &GoalManager::coinCount);
    t.field("killCount", &GoalManager::killCount);
    t.field("hidersCount", &GoalManager::hidersCount);
    t.method("OnStart", &GoalManager::OnStart);
    t.method("OnCoinCollected", &GoalManager::OnCoinCollected);
    t.method("OnBotKilled", &GoalManager::OnBotKilled);
    t.method("SetPlayerHiderGoal", &GoalManager::SetPlayerHiderGoal);
}
