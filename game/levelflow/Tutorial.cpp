// The hide tutorial's hints: start tap -> video and a hint at a spot, goal bar hidden -> video
// closed, the seeker starts -> the player paints -> hand at the leave-spot control -> the
// player leaves the spot -> goal bar and goal panel shown, the game stands still -> panel
// closed, play resumes and the hand hints stay off for the rest of the level.

#include "game/levelflow/Tutorial.h"

#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

void Tutorial::on_created() {
    Instance = this;
}

void Tutorial::ToggleHideTutVideo(bool status) {
    levelflow::show(hideTutVideo, status);
    if (!status && PlayerManager::Instance) PlayerManager::Instance->StartBotsTut();
    levelflow::show(goalBar, false);
}

void Tutorial::ToggleHideWorldSpaceTut(bool status) {
    levelflow::show(hideWorldSpaceTut, status);
}

// The second hint is due when the player leaves the first spot. Entering a spot only hides it,
// so the first entry cannot use up the one showing the hint is allowed.
void Tutorial::ToggleHideWorldSpaceTut2(bool v) {
    if (!v) {
        levelflow::show(hideWorldSpaceTut2, false);
        return;
    }
    if (!canTurnworldSpaceTut2On) return;
    canTurnworldSpaceTut2On = false;
    levelflow::show(hideWorldSpaceTut2, true);
}

void Tutorial::TurnOnpaintButtonHandTut(bool status) {
    if (!tutShown) levelflow::show(paintButtonHandTut, status);
}

void Tutorial::TurnOffUnhideButton() {
    if (!tutShown) levelflow::show(goalBar, false);
}

void Tutorial::TurnOnUnhideButton() {
    if (UIManager::Instance) UIManager::Instance->OnClickedDoneButton();
    UnhideHandTut(true);
}

void Tutorial::UnhideHandTut(bool status) {
    if (tutShown) return;
    if (status) {
        levelflow::show(unHideHandTut, true);
        return;
    }
    levelflow::show(unHideHandTut, false);
    levelflow::show(goalBar, true);
    levelflow::show(goalTut, true);
    engine().time().set_time_scale(0);
}

void Tutorial::OnGoalTutClosed() {
    engine().time().set_time_scale(1);
    levelflow::show(goalTut, false);
    tutShown = true;
}

void Tutorial::reflect(bi::TypeBuilder<Tutorial>& t) {
    t.field("goalBar", &Tutorial::goalBar);
    t.field("hideTutVideo", &Tutorial::hideTutVideo);
    t.field("paintButtonHandTut", &Tutorial::paintButtonHandTut);
    t.field("hideWorldSpaceTut", &Tutorial::hideWorldSpaceTut);
    t.field("hideWorldSpaceTut2", &Tutorial::hideWorldSpaceTut2);
    t.field("unHideHandTut", &Tutorial::unHideHandTut);
    t.field("goalTut", &Tutorial::goalTut);
    t.field("tutShown", &Tutorial::tutShown);
    t.field("canTurnworldSpaceTut2On", &Tutorial::canTurnworldSpaceTut2On);
    t.method("ToggleHideTutVideo", &Tutorial::ToggleHideTutVideo);
    t.method("ToggleHideWorldSpaceTut", &Tutorial::ToggleHideWorldSpaceTut);
    t.method("ToggleHideWorldSpaceTut2", &Tutorial::ToggleHideWorldSpaceTut2);
    t.method("TurnOnpaintButtonHandTut", &Tutorial::TurnOnpaintButtonHandTut);
    t.method("UnhideHandTut", &Tutorial::UnhideHandTut);
    t.method("TurnOffUnhideButton", &Tutorial::TurnOffUnhideButton);
    t.method("TurnOnUnhideButton", &Tutorial::TurnOnUnhideButton);
    t.method("OnGoalTutClosed", &Tutorial::OnGoalTutClosed);
}
