// The screens and the end of a level.
// - 1 s after play begins the banner is asked for, once a level has been completed.
// - TurnOnFinalScreen acts once per scene load: the winning screen in a bonus level or with at
//   least one star, otherwise the failing screen; then, outside the two tutorials, an
//   interstitial is asked for 1 s later (the ads facade decides whether one shows). A player
//   caught with stars first sees the catch: both wait a beat longer.
// - The winning screen stops the player, shows the confetti, shows the screen with the level's
//   coins 1 s later (a seeker earns 30 to 41), lights the hider's stars, advances the hider's
//   level achievements, and shows its decline control after 3 s.
// - The revive offer cannot be shown once the level has ended.
// - Developer key Return: the winning screen with three stars.
// - Analytics: a level's "Try" when its start screen first goes, its "Clear" with the winning
//   screen; the stage is the count of levels played, this one included.

#include "game/levelflow/UIManager.h"

#include "game/economy/AchievementManager.h"
#include "game/economy/AudioManager.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/PlayerMode.h"
#include "game/hiding/Selector.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/HideTutorial.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerSide.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/WinningScreenStars.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/EventTracker.h"

namespace {
constexpr float banner_delay = 1;
constexpr float interstitial_delay = 1;
constexpr float screen_delay = 1;
constexpr float decline_control_delay = 3;
constexpr float unhide_button_delay = 1;
constexpr float unhide_fade_seconds = 0.5f;
constexpr int seeker_coins_min = 30;
constexpr int seeker_coins_end = 42;  // excluded
constexpr int developer_key_score = 3;
// Kept apart from the star achievements' key, since one three-star win calls for both counts.
constexpr const char* level_achievements_counted_key = "LevelAchievementsCountedAt";

constexpr const char* stage_name = "Level";

// Stages count from 1: an infiniteLevel of 4 gives stage 5. Without a level manager the stage is
// 1.
int played_stage() {
    return LevelManager::Instance ? LevelManager::Instance->infiniteLevel + 1 : 1;
}

const Level* current_level() {
    return LevelManager::Instance ? LevelManager::Instance->GetCurrentLevel() : nullptr;
}
// Also false when no level is known, so the end of such a level is decided by its score alone.
bool current_mode_is(GameMode mode) {
    const Level* level = current_level();
    return level && level->gameMode == mode;
}
int collected_coins() {
    return CollosionHandlerPlayer::Instance ? CollosionHandlerPlayer::Instance->collectedCoins : 0;
}
// "1 hider", "2 hiders"
std::string counted(int n, const char* one, const char* many) {
    // Only 1 takes the singular, so a count of 0 reads "0 hiders".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
std::string times(int n) {
    return n == 1 ? "once" : std::to_string(n) + " times";
}
void hide_winning_stars() {
    if (WinningScreenStars::Instance) WinningScreenStars::Instance->game_object().set_active(false);
}
}  // namespace

void UIManager::on_created() {
    Instance = this;
}

void UIManager::on_play_begins() {
    start_sequence(banner_after_start());
}

// The completed count is read after the wait, so a value set during the first second of play still
// decides.
bi::Sequence UIManager::banner_after_start() {
    co_await bi::wait_seconds(banner_delay);
    if (LevelManager::Instance && LevelManager::Instance->infiniteLevel > 0)
        Orvella::AdsManager::ShowBanner();
}

void UIManager::on_frame() {
    const bi::Input* input = engine().system<bi::Input>();
    // Goes straight to the winning screen, past TurnOnFinalScreen: gameOver keeps its value and no
    // interstitial is asked for.
    if (input && input->dev_key_down(bi::Key::enter)) TurnOnWinningScreen(developer_key_score);
}

void UIManager::TurnOnFinalScreen() {
    if (gameOver) return;
    // Set before anything waits, so a second end that comes during the catch's 1.5 s, such as the
    // clock reaching 0, is turned away by the check above.
    gameOver = true;
    endedByCatch_ = PlayerManager::Instance && PlayerManager::Instance->player_caught();
    // A catch without stars has no beat to wait for: the final screen is chosen in this same call.
    if (endedByCatch_ && CurrentScore != 0)
        start_sequence(final_screen_after_catch());
    else
        show_final_screen();
}

// The score is not carried across the wait; show_final_screen reads CurrentScore afresh when the
// beat is over.
bi::Sequence UIManager::final_screen_after_catch() {
    co_await bi::wait_seconds(caught_beat_seconds);
    show_final_screen();
}

void UIManager::show_final_screen() {
    // A bonus level is won even with a score of 0; in other modes 0 is what makes a level failed.
    if (current_mode_is(GameMode::Bonus) || CurrentScore != 0)
        TurnOnWinningScreen(CurrentScore);
    else
        TurnOnFailScreen();
    const LevelManager* levels = LevelManager::Instance.get();
    const bool seekTutorial =
        levels && levels->seekTutLevel && levels->seekTutLevel->active_in_hierarchy();
    // The interstitial's second runs alongside the winning screen's own, not after it. After a
    // catch with stars both fall due 1.5 + 1 = 2.5 s from the catch; without the beat, 1 s from
    // the end.
    if (levels && levels->infiniteLevel > 0 && !seekTutorial)
        start_sequence(interstitial_after_end());
}

bi::Sequence UIManager::interstitial_after_end() {
    co_await bi::wait_seconds(interstitial_delay);
    Orvella::AdsManager::ShowInterstitial();
}

// Reports the clear, then starts independent sequences, so their delays all count from this call:
// the screen comes at 1 s and the decline control at 3 s, which leaves the screen up for 2 s
// without it. The confetti and the stopped player do not wait. The score matters only to a hider;
// a seeker's screen hides the stars.
void UIManager::TurnOnWinningScreen(int score) {
    Orvella::EventTracker::ClearStage(played_stage(), stage_name);
    start_sequence(decline_control_after_win());
    levelflow::show(ConfettiFX, true);
    stop_player();
    const bool hider = levelflow::player_hides();
    if (hider)
        start_sequence(TurnOnWinningScreenCoHider(score));
    else
        start_sequence("TurnOnWinningScreenCoSeeker");
    if (hider && AchievementManager::Instance) count_level_achievements_once();
}

// The caller must have checked AchievementManager::Instance, because the lambda uses it without a
// check. One counted win advances all three achievements together, each towards its own goal.
void UIManager::count_level_achievements_once() {
    if (!LevelManager::Instance) return;
    LevelManager::Instance->count_once_per_level(level_achievements_counted_key, [] {
        AchievementManager::Instance->UnlockAchievement(AchievementID::Complete5Levels);
        AchievementManager::Instance->UnlockAchievement(AchievementID::Complete15Levels);
        AchievementManager::Instance->UnlockAchievement(AchievementID::Complete40Levels);
    });
}

bi::Sequence UIManager::decline_control_after_win() {
    co_await bi::wait_seconds(decline_control_delay);
    levelflow::show(noThanksButtonWinScreen, true);
}

// Fills the hider's screen from what was picked up in the level. The coin amount is read after the
// wait, so it is the amount held when the screen appears.
bi::Sequence UIManager::TurnOnWinningScreenCoHider(int score) {
    co_await bi::wait_seconds(screen_delay);
    levelflow::show(currency, true);
    levelflow::show(winningScreen, true);
    if (coinsCollected) coinsCollected->text = std::to_string(collected_coins());
    levelflow::show(inGameScreen, false);
    // The stars start after the screen has been shown, so that their punches are seen. A bonus
    // level can be won without any star, so its row is hidden instead of being left grey.
    if (current_mode_is(GameMode::Bonus))
        hide_winning_stars();
    else if (WinningScreenStars::Instance)
        WinningScreenStars::Instance->StartAnimation(score);
}

// A seeker's reward is drawn at random here instead of being picked up in the level, and it is
// drawn when the screen appears, once per run of the sequence.
bi::Sequence UIManager::TurnOnWinningScreenCoSeeker() {
    co_await bi::wait_seconds(screen_delay);
    levelflow::show(currency, true);
    levelflow::show(winningScreen, true);
    const int coins = engine().random().range(seeker_coins_min, seeker_coins_end);
    // Overwrites the amount held, without adding to it, so that later readers of collectedCoins
    // get the number on the label. With a draw of 35, UpdateCollectedCoins then shows 70.
    if (CollosionHandlerPlayer::Instance) CollosionHandlerPlayer::Instance->collectedCoins = coins;
    if (coinsCollected) coinsCollected->text = std::to_string(coins);
    levelflow::show(inGameScreen, false);
    hide_winning_stars();
}

// Doubles only the label and leaves collectedCoins as it is: with 35 held, a repeated call shows
// 70 again, not 140.
void UIManager::UpdateCollectedCoins() {
    if (AudioManager::Instance) AudioManager::Instance->PlayCoinSFX();
    if (coinsCollected) coinsCollected->text = std::to_string(2 * collected_coins());
}

// Looks for the movement component on the PlayerMode object and does nothing if either is absent.
// The animator is optional: without one the movement is still turned off.
void UIManager::stop_player() {
    if (!PlayerMode::Instance) return;
    auto* movement = PlayerMode::Instance->game_object().get_component<JoystickMovement>();
    if (!movement) return;
    if (movement->characterSelection)
        if (bi::Animator* animator = movement->characterSelection->GetAnimator())
            animator->set_trigger("Idle");
    movement->set_enabled(false);
}

// Unlike the winning screen, this one appears within the call, with no delay, and reports no
// clear.
void UIManager::TurnOnFailScreen() {
    stop_player();
    levelflow::show(inGameScreen, false);
    levelflow::show(currency, true);
    levelflow::show(failScreen, true);
}

void UIManager::TurnOffStartScreen() {
    // The start screen may be turned off more than once; the flag lets only the first time report
    // a try, while the screens below are switched on each call.
    if (!stageTried_) Orvella::EventTracker::TryStage(played_stage(), stage_name);
    stageTried_ = true;
    levelflow::show(startScreen, false);
    levelflow::show(inGameScreen, true);
    levelflow::show(currency, false);
}

void UIManager::TurnOffWinningScreen() {
    levelflow::show(winningScreen, false);
}

void UIManager::TurnOffTutorial() {
    levelflow::show(tutorialScreen, false);
}

void UIManager::TurnSkinUnlockScreen() {
    levelflow::show(winningScreen, false);
    levelflow::show(skinUnlockScreen, true);
}

void UIManager::ShowSeekModeRVPopup() {
    levelflow::show(seekModePopup, true);
}

// The pending check covers only the second of waiting. Once the reveal has run, a later tap on
// Done schedules a new one.
void UIManager::OnClickedDoneButton() {
    levelflow::show(doneButton, false);
    // Ending the painting and the tutorial's hint both report the one tap: one reveal.
    if (!is_invoking("ShowUnhideButton")) invoke("ShowUnhideButton", unhide_button_delay);
}

void UIManager::ShowUnhideButton() {
    if (!unHideButton) return;
    // The fade takes 0.5 s after the 1 s delay, so the control reaches full opacity about 1.5 s
    // after the Done tap.
    levelflow::tweens(*this).fade(unHideButton, 1, unhide_fade_seconds);
    levelflow::show(unHideButton, true);
}

// The first matching case wins, so the order matters: bonus and paint war come before the player's
// role, and the catch is looked at only for a hider. A player caught in a bonus level thus reads
// about coins, not the seeker. In the tutorial the label is hidden and its text left alone.
void UIManager::ShowWinningMessage() {
    if (!winningMessage) return;
    if (levelflow::playing_hide_tutorial()) {
        levelflow::show(winningMessage, false);
        return;
    }
    // A bonus level has no spots, so it tells the gold picked up, as its coin amount does.
    if (current_mode_is(GameMode::Bonus))
        winningMessage->text = "You have collected " + std::to_string(collected_coins()) + " coins";
    else if (current_mode_is(GameMode::PaintWar))
        winningMessage->text = "You covered maximum area!";
    else if (!levelflow::player_hides())
        winningMessage->text = "You caught " +
                               counted(GoalManager::Instance ? GoalManager::Instance->killCount : 0,
                                       "hider", "hiders") +
                               "!";
    else if (endedByCatch_)
        winningMessage->text = "The seeker caught you, but your stars are kept!";
    else
        winningMessage->text = "You fooled the seeker " +
                               times(PlayerMode::Instance ? PlayerMode::Instance->timesHidden : 0) +
                               "!";
}

void UIManager::ToggleReviveScreen(bool v) {
    // Hiding passes even after the end, so an offer that was open when the level ended can still
    // be closed. Showing is refused from the moment gameOver is set, which includes the beat after
    // a catch.
    if (!v || !gameOver) levelflow::show(reviveScreen, v);
}

// Painting blocks only the showing. A warning raised before the painting began can still be taken
// down during it.
void UIManager::ToggleWarningScreen(bool status) {
    if (status && PlayerMode::Instance && PlayerMode::Instance->paintingMode) return;
    levelflow::show(warningScreen, status);
}

void UIManager::reflect(bi::TypeBuilder<UIManager>& t) {
    t.field("startScreen", &UIManager::startScreen);
    t.field("inGameScreen", &UIManager::inGameScreen);
    t.field("tutorialScreen", &UIManager::tutorialScreen);
    t.field("winningScreen", &UIManager::winningScreen);
    t.field("coinsCollected", &UIManager::coinsCollected);
    t.field("noThanksButtonWinScreen", &UIManager::noThanksButtonWinScreen);
    t.field("failScreen", &UIManager::failScreen);
    t.field("unHideButton", &UIManager::unHideButton);
    t.field("doneButton", &UIManager::doneButton);
    t.field("warningScreen", &UIManager::warningScreen);
    t.field("ConfettiFX", &UIManager::ConfettiFX);
    t.field("currency", &UIManager::currency);
    t.field("skinUnlockScreen", &UIManager::skinUnlockScreen);
    t.field("reviveScreen", &UIManager::reviveScreen);
    t.field("winningMessage", &UIManager::winningMessage);
    t.field("seekModePopup", &UIManager::seekModePopup);
    t.field("gameOver", &UIManager::gameOver);
    t.field("CurrentScore", &UIManager::CurrentScore);
    t.method("TurnOnFinalScreen", &UIManager::TurnOnFinalScreen);
    t.method("TurnOnFailScreen", &UIManager::TurnOnFailScreen);
    t.method("TurnOffStartScreen", &UIManager::TurnOffStartScreen);
    t.method("TurnOffWinningScreen", &UIManager::TurnOffWinningScreen);
    t.method("TurnOffTutorial", &UIManager::TurnOffTutorial);
    t.method("TurnSkinUnlockScreen", &UIManager::TurnSkinUnlockScreen);
    t.method("OnClickedDoneButton", &UIManager::OnClickedDoneButton);
    // OnClickedDoneButton schedules this method by name, so the two strings must stay the same.
    t.method("ShowUnhideButton", &UIManager::ShowUnhideButton);
    t.method("ShowWinningMessage", &UIManager::ShowWinningMessage);
    t.method("UpdateCollectedCoins", &UIManager::UpdateCollectedCoins);
    t.method("ShowSeekModeRVPopup", &UIManager::ShowSeekModeRVPopup);
    // TurnOnWinningScreen starts the seeker's sequence by this name; a rename has to change both
    // places.
    t.sequence("TurnOnWinningScreenCoSeeker", &UIManager::TurnOnWinningScreenCoSeeker);
}
