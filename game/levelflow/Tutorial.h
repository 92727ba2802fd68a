#pragma once
// The hide tutorial's chain of hints: the video at the start tap, the hints at a spot, the hand
// at the paint and leave-spot controls, and the goal panel that stands the game still once.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class Tutorial : public bi::Component {
public:
    static inline bi::Ref<Tutorial> Instance;

    bi::Ref<bi::GameObject> goalBar;
    bi::Ref<bi::GameObject> hideTutVideo;
    bi::Ref<bi::GameObject> paintButtonHandTut;
    bi::Ref<bi::GameObject> hideWorldSpaceTut;
    bi::Ref<bi::GameObject> hideWorldSpaceTut2;
    bi::Ref<bi::GameObject> unHideHandTut;
    bi::Ref<bi::GameObject> goalTut;
    bool tutShown = false;
    bool canTurnworldSpaceTut2On = false;

    void ToggleHideTutVideo(bool status);
    void ToggleHideWorldSpaceTut(bool status);
    // Acts once, and only when the scene allowed it.
    void ToggleHideWorldSpaceTut2(bool v);
    void TurnOnpaintButtonHandTut(bool status);
    void TurnOffUnhideButton();
    void UnhideHandTut(bool status);
    void OnGoalTutClosed();

    void on_created() override;

    static void reflect(bi::TypeBuilder<Tutorial>& t);

private:
    void TurnOnUnhideButton();
};
