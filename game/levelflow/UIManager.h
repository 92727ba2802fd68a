#pragma once
// The game scene's screens and the end of a level. Every way a level ends goes through
// TurnOnFinalScreen, which acts once per scene load: the winning screen in a bonus level or with
// at least one star, the failing screen otherwise, and an interstitial asked for 1 s later.

#include "platform/core/Component.h"

namespace bi {
class CanvasGroup;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class UIManager : public bi::Component {
public:
    static inline bi::Ref<UIManager> Instance;

    bi::Ref<bi::GameObject> startScreen;
    bi::Ref<bi::GameObject> inGameScreen;
    bi::Ref<bi::GameObject> tutorialScreen;
    bi::Ref<bi::GameObject> winningScreen;
    bi::Ref<bi::Text> coinsCollected;
    bi::Ref<bi::GameObject> noThanksButtonWinScreen;
    bi::Ref<bi::GameObject> failScreen;
    bi::Ref<bi::CanvasGroup> unHideButton;
    bi::Ref<bi::GameObject> doneButton;
    bi::Ref<bi::GameObject> warningScreen;
    bi::Ref<bi::GameObject> ConfettiFX;
    bi::Ref<bi::GameObject> currency;
    bi::Ref<bi::GameObject> skinUnlockScreen;
    bi::Ref<bi::GameObject> reviveScreen;
    bi::Ref<bi::Text> winningMessage;
    bi::Ref<bi::GameObject> seekModePopup;
    bool gameOver = false;
    int CurrentScore = 0;

    // After a catch with stars the level ends at once, but its screens wait this long more: the
    // player sees the catch, its death effect and the line that names it first.
    static constexpr float caught_beat_seconds = 1.5f;

    void TurnOnFinalScreen();
    void TurnOnFailScreen();
    bi::Sequence TurnOnWinningScreenCoHider(int score);
    bi::Sequence TurnOnWinningScreenCoSeeker();
    void TurnOffStartScreen();
    void TurnOffWinningScreen();
    void TurnOffTutorial();
    void TurnSkinUnlockScreen();
    void OnClickedDoneButton();
    // Shows the revive offer; refused (false stays possible) once the level has ended.
    void ToggleReviveScreen(bool v);
    void UpdateCollectedCoins();
    void ShowSeekModeRVPopup();

    void on_created() override;
    void on_play_begins() override;
    void on_frame() override;

    static void reflect(bi::TypeBuilder<UIManager>& t);

private:
    void TurnOnWinningScreen(int score);
    // The winning or the failing screen and, outside the tutorials, the interstitial after it.
    void show_final_screen();
    bi::Sequence final_screen_after_catch();
    void ShowUnhideButton();
    void ShowWinningMessage();
    void ToggleWarningScreen(bool status);

    bi::Sequence banner_after_start();
    bi::Sequence interstitial_after_end();
    bi::Sequence decline_control_after_win();
    void count_level_achievements_once();
    // Stops the player's character: "Idle" on its animator, movement off.
    void stop_player();

    bool stageTried_ = false;  // the analytics "Try" of this scene load was sent
    // The catch ended the level: a seeker that reaches the player behind the winning screen
    // changes nothing the screen says.
    bool endedByCatch_ = false;
};
