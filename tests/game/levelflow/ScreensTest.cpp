// The end of a level: exactly one final screen, winning or failing, what each shows and
// advances, the interstitial asked for 1 s later outside the tutorials, the banner at the start,
// the revive offer and the controls shown late.

#include <algorithm>

#include "game/economy/AchievementItemController.h"
#include "game/economy/AchievementManager.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "services/VantrelRuntime.h"
#include "tests/game/levelflow/StageFixture.h"

namespace levelflow::test {
namespace {

// Checks what happens from the end of a level to its final screen, along with the banner, the
// revive offer and the delayed controls. start_as() loads a fresh scene and picks the player's
// side; a test then sets the score and coins, calls the UI and advances time with run(), often
// just before and just after a delay. Ad requests are counted from the log and achievements from
// the saved store. Both outlive a scene reload within a test, while the object pointers are
// replaced by it.
class ScreensTest : public StageTest {
protected:
    CollosionHandlerPlayer* pickups = nullptr;
    PlayerMode* playerMode = nullptr;

    ScreensTest() {
        // The ads facade answers every request with an Info line while no ad exists.
        Orvella::VantrelSettings settings;
        settings.SetLogLevel(Orvella::LogLevel::Info);
        Orvella::install_services(engine).use_settings(settings);
    }
    // Gives each achievement the id "Ach" plus its index, which is the key advanced() reads back.
    // The goal of 100 is far above the one or two steps a test makes, so none is completed along
    // the way.
    void make_more(bi::Scene& scene) override {
        auto& achievements = scene.create("Achievements").add_component<AchievementManager>();
        for (size_t i = 0; i < achievement_count; ++i) {
            Achievement& entry = achievements.database.achievements.emplace_back();
            entry.id = "Ach" + std::to_string(i);
            entry.goal = 100;
        }
        achievements.achievementItemTemplate = &scene.create("Row");
        achievements.achievementItemTemplate->add_component<AchievementItemController>();
        pickups = &scene.create("Pickups").add_component<CollosionHandlerPlayer>();
        playerMode = &scene.create("Player").add_component<PlayerMode>();
    }
    // The side is set after start() because the load creates a new roster, which would discard an
    // earlier value.
    void start_as(int position, int completed, bool hider, GameMode mode = GameMode::HideAndSeek) {
        start(position, completed, mode);
        roster->isHider = hider;
    }
    // Counts matching lines in the whole log so far, so callers take the count before an action
    // and compare the difference.
    size_t requests(const char* operation) {
        const auto lines = engine.log().lines();
        return size_t(std::count_if(lines.begin(), lines.end(), [&](const bi::LogLine& l) {
            return l.text.find(std::string("[VANTREL][INFO] ") + operation + " is called") !=
                   std::string::npos;
        }));
    }
    size_t interstitials() { return requests("ShowInterstitial"); }
    size_t banners() { return requests("ShowBanner"); }
    // How often each achievement was advanced.
    int advanced(AchievementID id) const {
        // Reads the saved progress, for example "Ach0progress" for the id with value 0; an
        // achievement never advanced reads as 0.
        return store.get_int("Ach" + std::to_string(int(id)) + "progress", 0);
    }
    std::vector<int> level_achievements() const {
        return {advanced(AchievementID::Complete5Levels), advanced(AchievementID::Complete15Levels),
                advanced(AchievementID::Complete40Levels)};
    }
    std::vector<int> star_achievements() const {
        return {advanced(AchievementID::Earn3Stars5Times),
                advanced(AchievementID::Earn3Stars10Times)};
    }
    // A star is lit once its dimmed cover is switched off.
    bool lit(int star) const { return !winStars->dimmedIcons[star]->active_self(); }
    // Looks the method up by name in the type information instead of calling it directly; at()
    // throws if the name is not registered.
    void show_winning_message() { ui->type_info()->methods.at("ShowWinningMessage")(*ui); }
};

TEST_F(ScreensTest, TheLevelEndsOnceEvenWhenAskedTwiceInAFrame) {
    start_as(2, 1, true);
    ui->CurrentScore = 2;
    const size_t before = interstitials();
    ui->TurnOnFinalScreen();
    // A score of 0 would fail the level, so if the second call were honoured the fail screen would
    // appear.
    ui->CurrentScore = 0;
    ui->TurnOnFinalScreen();
    run(0.9);
    EXPECT_FALSE(shown("Win")) << "the screen comes 1 s late";
    EXPECT_EQ(interstitials(), before);
    run(0.2);
    EXPECT_TRUE(shown("Win"));
    EXPECT_FALSE(shown("Fail"));
    EXPECT_EQ(interstitials(), before + 1);
    // Leaves time for a late second request to turn up.
    run(5);
    EXPECT_EQ(interstitials(), before + 1);
    EXPECT_EQ(level_achievements(), (std::vector{1, 1, 1}));
}

// The level completes when the player goes on from the winning screen; one who quits there
// plays and wins the same level again, which counts once, stars included.
TEST_F(ScreensTest, ALevelWonAgainAfterAQuitAtTheWinningScreenCountsOnce) {
    const auto win_with_three_stars = [&](int position, int completed) {
        start_as(position, completed, true);
        ui->CurrentScore = 3;
        ui->TurnOnFinalScreen();
        run(2);
    };
    win_with_three_stars(2, 1);
    // Same counters as the line before: the level was won but never completed, so the repeat must
    // add nothing.
    win_with_three_stars(2, 1);
    EXPECT_EQ(level_achievements(), (std::vector{1, 1, 1}));
    EXPECT_EQ(star_achievements(), (std::vector{1, 1}));
    win_with_three_stars(3, 2);  // the next level
    EXPECT_EQ(level_achievements(), (std::vector{2, 2, 2}));
    EXPECT_EQ(star_achievements(), (std::vector{2, 2}));
}

TEST_F(ScreensTest, AHiderWinsWithTheStarsEarnedAndTheLevelAchievements) {
    start_as(2, 1, true);
    playerMode->timesHidden = 4;
    pickups->collectedCoins = 12;
    ui->CurrentScore = 2;
    ui->TurnOnFinalScreen();
    EXPECT_TRUE(shown("Confetti"));
    run(1.1);
    EXPECT_TRUE(shown("Currency"));
    EXPECT_FALSE(shown("InGame"));
    EXPECT_EQ(ui->coinsCollected->text, "12");
    run(1);
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(2));
    EXPECT_EQ(level_achievements(), (std::vector{1, 1, 1}));
    // Two stars advance the level achievements but not the three-star ones.
    EXPECT_EQ(star_achievements(), (std::vector{0, 0}));
    show_winning_message();
    EXPECT_EQ(ui->winningMessage->text, "You fooled the seeker 4 times!");
}

TEST_F(ScreensTest, ThreeStarsLightAQuarterSecondApartAndAdvanceTheStarAchievements) {
    start_as(2, 1, true);
    ui->CurrentScore = 3;
    ui->TurnOnFinalScreen();
    // The screen opens at 1 s with the first star already lit. The others follow at about 1.25 s
    // and 1.5 s, and the checks at 1.05, 1.30 and 1.55 s fall just after each step.
    run(1.05);
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    run(0.25);
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(2));
    run(0.25);
    EXPECT_TRUE(lit(2));
    // The star achievements advance only after the last star is lit: not yet at 1.55 s, done by
    // 1.85 s.
    EXPECT_EQ(star_achievements(), (std::vector{0, 0}));
    run(0.3);
    EXPECT_EQ(star_achievements(), (std::vector{1, 1}));
}

TEST_F(ScreensTest, NoStarFailsWithoutAchievements) {
    start_as(2, 1, true);
    ui->TurnOnFinalScreen();
    // Checked without advancing time: failing shows its screen at once, unlike the win, which
    // waits 1 s.
    EXPECT_TRUE(shown("Fail"));
    EXPECT_FALSE(shown("InGame"));
    EXPECT_TRUE(shown("Currency"));
    run(2);
    EXPECT_FALSE(shown("Win"));
    EXPECT_EQ(level_achievements(), (std::vector{0, 0, 0}));
}

TEST_F(ScreensTest, ABonusLevelAlwaysWinsWithTheGoldAndNoStars) {
    start_as(2, 6, true, GameMode::Bonus);
    pickups->collectedCoins = 3;
    // Differs from the 3 collected coins so that the message reveals which counter it uses; the
    // score is left unset and the level is still won.
    goals->coinCount = 0;
    ui->TurnOnFinalScreen();
    run(1.1);
    EXPECT_TRUE(shown("Win"));
    EXPECT_EQ(ui->coinsCollected->text, "3");
    EXPECT_FALSE(winStars->game_object().active_self());
    show_winning_message();
    EXPECT_EQ(ui->winningMessage->text, "You have collected 3 coins")
        << "the gold, not the spots' coins";
}

TEST_F(ScreensTest, ASeekerWinsThirtyToFortyOneCoinsWithoutStarsOrAchievements) {
    // The reward varies within a range, so one round would prove little. Each round reloads the
    // scene and gets a new pickups object.
    for (int round = 0; round < 20; ++round) {
        start_as(2, 6, false);
        // Three stars would advance the achievements for a hider; as the seeker they must not.
        ui->CurrentScore = 3;
        ui->TurnOnFinalScreen();
        run(1.1);
        ASSERT_TRUE(shown("Win"));
        EXPECT_GE(pickups->collectedCoins, 30);
        EXPECT_LE(pickups->collectedCoins, 41);
        EXPECT_EQ(ui->coinsCollected->text, std::to_string(pickups->collectedCoins));
        EXPECT_FALSE(winStars->game_object().active_self());
    }
    EXPECT_EQ(level_achievements(), (std::vector{0, 0, 0}));
    EXPECT_EQ(star_achievements(), (std::vector{0, 0}));
}

TEST_F(ScreensTest, TheWinningMessageFollowsTheLevel) {
    start_as(1, 0, true);
    show_winning_message();
    EXPECT_FALSE(ui->winningMessage->game_object().active_self()) << "none in the hide tutorial";
    start_as(2, 6, true, GameMode::PaintWar);
    show_winning_message();
    EXPECT_EQ(ui->winningMessage->text, "You covered maximum area!");
}

TEST_F(ScreensTest, TheWinningMessageCountsHidesAsAHiderAndCatchesAsTheSeeker) {
    struct Case {
        bool hider;
        int count;
        const char* message;
    };
    for (const Case c :
         {Case{true, 1, "You fooled the seeker once!"},
          Case{true, 4, "You fooled the seeker 4 times!"}, Case{false, 1, "You caught 1 hider!"},
          Case{false, 5, "You caught 5 hiders!"}}) {
        start_as(2, 6, c.hider);
        // Only the counter for the current side is set and the other stays 0, so reading the wrong
        // one gives the wrong number.
        playerMode->timesHidden = c.hider ? c.count : 0;
        goals->killCount = c.hider ? 0 : c.count;
        show_winning_message();
        EXPECT_EQ(ui->winningMessage->text, c.message);
    }
}

// The saved counters and whether each kind of ad is expected; the seek tutorial gets the banner
// but no interstitial.
struct AdCase {
    int position, completed;
    bool interstitial, banner;
};

class AdsTest : public ScreensTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdsTest, TheTutorialsAskForNoAds) {
    const AdCase c = GetParam();
    const size_t interstitialsBefore = interstitials(), bannersBefore = banners();
    start_as(c.position, c.completed, true);
    // The banner is due 1 s after the level starts, so it is checked at 0.9 s and again at 1.1 s.
    run(0.9);
    EXPECT_EQ(banners(), bannersBefore);
    run(0.2);
    EXPECT_EQ(banners(), bannersBefore + (c.banner ? 1u : 0u));
    // No score was set, so at position 2 this is a failed level: the interstitial follows a loss
    // as well as a win.
    ui->TurnOnFinalScreen();
    run(1.05);
    EXPECT_EQ(interstitials(), interstitialsBefore + (c.interstitial ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Levels, AdsTest,
                         ::testing::Values(AdCase{1, 0, false, false},  // hide tutorial
                                           AdCase{3, 3, false, true},   // seek tutorial
                                           AdCase{2, 1, true, true}, AdCase{4, 9, true, true}));

TEST_F(ScreensTest, TheDeclineControlComesThreeSecondsAfterAWin) {
    start_as(2, 1, true);
    ui->CurrentScore = 1;
    ui->TurnOnFinalScreen();
    // The 3 s run from the call that ends the level, so the control appears about 2 s after the
    // winning screen.
    run(2.9);
    EXPECT_FALSE(shown("NoThanks"));
    run(0.2);
    EXPECT_TRUE(shown("NoThanks"));
}

TEST_F(ScreensTest, TheReviveOfferIsRefusedOnceTheLevelEnded) {
    start_as(2, 1, true);
    ui->ToggleReviveScreen(true);
    EXPECT_TRUE(shown("Revive"));
    // Closed first, so that the last check shows a refused offer and not one still open.
    ui->ToggleReviveScreen(false);
    ui->TurnOnFinalScreen();
    ui->ToggleReviveScreen(true);
    EXPECT_FALSE(shown("Revive"));
}

TEST_F(ScreensTest, ReturnShowsTheWinningScreenWithThreeStars) {
    start_as(2, 1, true);
    press(bi::Key::enter);
    run(2);
    EXPECT_TRUE(shown("Win"));
    // No score was set here, so the third star being lit shows that the key supplied all three.
    EXPECT_TRUE(lit(2));
}

TEST_F(ScreensTest, TheLeaveSpotControlFadesInASecondAfterPainting) {
    start_as(2, 1, true);
    ui->OnClickedDoneButton();
    EXPECT_FALSE(shown("Done"));
    run(0.9);
    EXPECT_FALSE(shown("Unhide"));
    run(0.2);
    EXPECT_TRUE(shown("Unhide"));
    // The control appears at 1 s with the fixture's alpha of 0 and must be fully opaque by 1.7 s.
    run(0.6);
    EXPECT_FLOAT_EQ(ui->unHideButton->alpha, 1);
}

TEST_F(ScreensTest, TheStartTapSwapsTheStartScreenForTheGame) {
    start_as(2, 1, true);
    ui->TurnOffStartScreen();
    EXPECT_FALSE(shown("Start"));
    EXPECT_TRUE(shown("InGame"));
    EXPECT_FALSE(shown("Currency"));
}

}  // namespace
}  // namespace levelflow::test
