// The start screen's buttons by completed levels, and the hide tutorial's hints and pause.

#include "game/levelflow/EnableButtonAfterLevels.h"
#include "game/levelflow/Tutorial.h"
#include "platform/ui/Button.h"
#include "tests/game/levelflow/StageFixture.h"

namespace levelflow::test {
namespace {

// Checks two separate parts of the start of a level. StartButtonsTest adds an
// EnableButtonAfterLevels with its buttons and marks to the stage scene through make_more; start()
// then gets a level, a completed count and a mode, and the tests read back active flags, the seek
// button's state and positions. TutorialTest needs no stage: it calls the Tutorial methods
// directly, in an order a player could cause, and reads the hints' active flags and the engine's
// time scale.
class StartButtonsTest : public StageTest {
protected:
    EnableButtonAfterLevels* buttons = nullptr;

    void make_more(bi::Scene& scene) override {
        buttons = &scene.create("Buttons").add_component<EnableButtonAfterLevels>();
        bi::GameObject& parent = buttons->game_object();
        // The buttons stand 200 to the left and right of their parent, so one moved to the middle
        // can be told from one left in place.
        auto button = [&](const char* name, glm::vec3 at) {
            auto& b = scene.create(name, &parent).add_component<bi::Button>();
            b.transform().set_local_position(at);
            return &b;
        };
        buttons->hiderButton = button("Hide", {-200, 0, 0});
        buttons->seekButton = button("Seek", {200, 0, 0});
        buttons->seekButtonText =
            &scene.create("Label", &buttons->seekButton->game_object()).add_component<bi::Text>();
        auto mark = [&](const char* name, bool active) {
            bi::GameObject& o = scene.create(name, &parent);
            o.set_active(active);
            return &o;
        };
        buttons->playButton = mark("Play", false);
        buttons->seekLock = mark("Lock", false);
        buttons->seekRV = mark("Badge", false);
        buttons->rvPowerUpButton = mark("Boost", false);
    }
};

struct ButtonsCase {
    int completed;
    GameMode mode;
    bool unlocked;  // "UnlockedSeekMode" saved
    bool hide, seek, seekUsable, lock, badge, boost, play;
};

class StartButtonsCases : public StartButtonsTest,
                          public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(StartButtonsCases, ShowWhatTheCountAllows) {
    const ButtonsCase c = GetParam();
    // Written before start() so that the value is in the store when the component looks. In the
    // other cases the key stays absent rather than 0.
    if (c.unlocked) store.set_int("UnlockedSeekMode", 1);
    start(2, c.completed, c.mode);
    EXPECT_EQ(buttons->hiderButton->game_object().active_self(), c.hide);
    EXPECT_EQ(buttons->seekButton->game_object().active_self(), c.seek);
    EXPECT_EQ(buttons->seekButton->interactable, c.seekUsable);
    // Comparing two booleans checks both directions: the alpha is exactly 0.35f when Seek is
    // unusable and something else when it is usable.
    EXPECT_EQ(buttons->seekButtonText->color.a == 0.35f, !c.seekUsable);
    EXPECT_EQ(buttons->seekLock->active_self(), c.lock);
    EXPECT_EQ(buttons->seekRV->active_self(), c.badge);
    EXPECT_EQ(buttons->rvPowerUpButton->active_self(), c.boost);
    EXPECT_EQ(buttons->playButton->active_self(), c.play);
}

constexpr GameMode hs = GameMode::HideAndSeek;
// In hide-and-seek, count 0 offers Hide alone and 3 offers Seek alone, while 1 and 4 show both
// with Seek locked. At 7 Seek is usable under a badge, which a saved unlock removes. In the other
// modes Play replaces both buttons and the boost, yet lock and badge still follow the count: the
// paint war at 7 has the badge on.
INSTANTIATE_TEST_SUITE_P(
    Counts, StartButtonsCases,
    ::testing::Values(
        // completed, kind, unlocked: hide, seek, seek usable, lock, badge, boost, play
        ButtonsCase{0, hs, false, true, false, true, false, false, false, false},
        ButtonsCase{1, hs, false, true, true, false, true, false, true, false},
        ButtonsCase{3, hs, false, false, true, true, false, false, false, false},
        ButtonsCase{4, hs, false, true, true, false, true, false, true, false},
        ButtonsCase{7, hs, false, true, true, true, false, true, true, false},
        ButtonsCase{7, hs, true, true, true, true, false, false, true, false},
        ButtonsCase{0, GameMode::PaintWar, false, false, false, true, false, false, false, true},
        ButtonsCase{7, GameMode::PaintWar, false, false, false, true, false, true, false, true},
        ButtonsCase{4, GameMode::Bonus, false, false, false, false, true, false, false, true}));

// Counts 0 and 3 are the ones that leave a single button. The last check shows that only the
// button on offer is centred: after the second start Hide stands at its own -200.
TEST_F(StartButtonsTest, TheOnlyChoiceMovesToTheMiddle) {
    start(1, 0);
    EXPECT_EQ(buttons->hiderButton->transform().local_position(), glm::vec3(0));
    start(3, 3);
    EXPECT_EQ(buttons->seekButton->transform().local_position(), glm::vec3(0));
    EXPECT_EQ(buttons->hiderButton->transform().local_position(), glm::vec3(-200, 0, 0));
}

class TutorialTest : public LevelflowTest {
protected:
    Tutorial& tutorial = add<Tutorial>("Tutorial");
    TutorialTest() {
        for (auto* field :
             {&tutorial.goalBar, &tutorial.paintButtonHandTut, &tutorial.hideWorldSpaceTut2,
              &tutorial.unHideHandTut, &tutorial.goalTut})
            *field = &object("Hint", nullptr, false);
        // The first step comes after the hint fields are filled, so play begins with a complete
        // component.
        step();
    }
};

TEST_F(TutorialTest, TheSecondSpotHintShowsOnceOnLeavingASpotAndOnlyWhenTheSceneAllowsIt) {
    tutorial.ToggleHideWorldSpaceTut2(true);
    EXPECT_FALSE(tutorial.hideWorldSpaceTut2->active_self()) << "not allowed by the scene";

    // Permission comes after a refused call, and the hint still appears below, so a refusal does
    // not use up the single showing.
    tutorial.canTurnworldSpaceTut2On = true;
    tutorial.ToggleHideWorldSpaceTut2(false);  // entering the first spot
    EXPECT_FALSE(tutorial.hideWorldSpaceTut2->active_self());
    tutorial.ToggleHideWorldSpaceTut2(true);  // leaving it: the hint is due
    EXPECT_TRUE(tutorial.hideWorldSpaceTut2->active_self())
        << "entering did not use up the one showing";
    tutorial.ToggleHideWorldSpaceTut2(false);  // entering the second spot
    EXPECT_FALSE(tutorial.hideWorldSpaceTut2->active_self());
    tutorial.ToggleHideWorldSpaceTut2(true);
    EXPECT_FALSE(tutorial.hideWorldSpaceTut2->active_self()) << "shown once only";
}

TEST_F(TutorialTest, TheGoalPanelStandsTheGameStillUntilClosedThenTheHandsStayOff) {
    tutorial.UnhideHandTut(true);
    EXPECT_TRUE(tutorial.unHideHandTut->active_self());

    tutorial.UnhideHandTut(false);
    EXPECT_FALSE(tutorial.unHideHandTut->active_self());
    EXPECT_TRUE(tutorial.goalBar->active_self());
    EXPECT_TRUE(tutorial.goalTut->active_self());
    // The time scale belongs to the engine, not to the panel, so the game stays stopped until
    // OnGoalTutClosed sets it back to 1.
    EXPECT_EQ(engine.time().time_scale(), 0);

    tutorial.OnGoalTutClosed();
    EXPECT_EQ(engine.time().time_scale(), 1);
    EXPECT_FALSE(tutorial.goalTut->active_self());

    tutorial.UnhideHandTut(true);
    tutorial.TurnOnpaintButtonHandTut(true);
    tutorial.TurnOffUnhideButton();
    EXPECT_FALSE(tutorial.unHideHandTut->active_self());
    EXPECT_FALSE(tutorial.paintButtonHandTut->active_self());
    EXPECT_TRUE(tutorial.goalBar->active_self());
}

}  // namespace
}  // namespace levelflow::test
