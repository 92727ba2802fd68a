// The level's goal: the coin bar's stars and end, the kill count, the displays per kind and
// role, and the run camera's rise.

#include "tests/game/levelflow/StageFixture.h"

namespace levelflow::test {
namespace {

class GoalTest : public StageTest {
protected:
    // Goes through the StarTweener singleton, so it may only be called while a stage with a star
    // tweener exists.
    bi::LegacyAnimation& starAnim() const { return *StarTweener::Instance->starAnim; }
    // Collects a coin; true when a star mark animated for it.
    bool collect() {
        // An animation left over from the previous coin would look like a new one, so it is
        // stopped before the coin is collected.
        starAnim().stop();
        goals->OnCoinCollected();
        return starAnim().is_playing();
    }
    void start_as(int position, int completed, bool hider, GameMode mode = GameMode::HideAndSeek) {
        start(position, completed, mode);
        // The role is set between start and OnStart, because OnStart chooses the displays by role
        // and mode.
        roster->isHider = hider;
        goals->OnStart();
    }
};

TEST_F(GoalTest, EachCoinEarnsAStarAndTheThirdEndsTheLevel) {
    start_as(2, 1, true);
    EXPECT_TRUE(goals->coinsText->active_self());
    EXPECT_FALSE(goals->killCountText->game_object().active_self());

    EXPECT_TRUE(collect());
    EXPECT_EQ(ui->CurrentScore, 1);
    EXPECT_NEAR(goals->fill->fill_amount(), 1.f / 3, 1e-6);
    // An earned star mark is switched off, so after one coin the first mark is gone and the second
    // remains.
    EXPECT_FALSE(goals->star1->active_self());
    EXPECT_TRUE(goals->star2->active_self());

    EXPECT_TRUE(collect());
    EXPECT_EQ(ui->CurrentScore, 2);
    EXPECT_FALSE(ui->gameOver);

    EXPECT_TRUE(collect());
    EXPECT_EQ(ui->CurrentScore, 3);
    EXPECT_TRUE(ui->gameOver);
    // The game is over at once with the third coin, while the win screen is only expected after a
    // further second.
    run(1);
    EXPECT_TRUE(shown("Win"));

    // A fourth coin must change nothing: no mark animates and the score stays at 3.
    EXPECT_FALSE(collect()) << "a hidden star mark does not animate again";
    EXPECT_EQ(ui->CurrentScore, 3);
}

TEST_F(GoalTest, TheHideTutorialNeedsTwoCoins) {
    start_as(1, 0, true);
    // Two coins are enough here, so the second star is hidden along with its parent. Each coin
    // fills half of the bar, and the second one lifts the score from 1 straight to 3.
    EXPECT_FALSE(goals->star2->transform().parent()->game_object().active_self());

    collect();
    EXPECT_FLOAT_EQ(goals->fill->fill_amount(), 0.5f);
    EXPECT_EQ(ui->CurrentScore, 1);
    EXPECT_FALSE(ui->gameOver);

    collect();
    EXPECT_EQ(ui->CurrentScore, 3);
    EXPECT_TRUE(ui->gameOver);
}

struct KillCase {
    // The position selects the level and needed is the number of catches that ends it: 2 in the
    // seek tutorial at position 3, and 5 at position 2.
    int position;
    int needed;
};

class KillCountTest : public GoalTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillCountTest, TheLastCatchEarnsThreeStarsAndEndsTheLevel) {
    const KillCase c = GetParam();
    start_as(c.position, 6, false);  // position 3 holds the seek tutorial
    EXPECT_TRUE(goals->killCountText->game_object().active_self());
    EXPECT_EQ(goals->killCountText->text, "0/" + std::to_string(c.needed));
    EXPECT_FALSE(goals->coinsText->active_self());
    EXPECT_FALSE(goals->fill->game_object().active_self());

    // Stops one catch short of the goal. With 5 needed it makes four calls, the text reads 4/5 and
    // the level must still be running.
    for (int caught = 1; caught < c.needed; ++caught) goals->OnBotKilled();
    EXPECT_EQ(goals->killCountText->text,
              std::to_string(c.needed - 1) + "/" + std::to_string(c.needed));
    EXPECT_FALSE(ui->gameOver);
    goals->OnBotKilled();
    EXPECT_EQ(ui->CurrentScore, 3);
    EXPECT_TRUE(ui->gameOver);
}

INSTANTIATE_TEST_SUITE_P(SeekMode, KillCountTest,
                         ::testing::Values(KillCase{3, 2}, KillCase{2, 5}));

TEST_F(GoalTest, TheSeekerHidesTheLevelsCoins) {
    start_as(2, 6, false);
    EXPECT_FALSE(coinGroup->active_self());
}

TEST_F(GoalTest, ThePaintWarShowsItsOwnGoalAndABonusLevelNone) {
    start_as(2, 6, true, GameMode::PaintWar);
    EXPECT_FALSE(goals->coinsText->active_self());
    EXPECT_TRUE(goals->paintWarGoal->active_self());

    // The stage is started a second time within the test, and the paint war goal shown by the
    // first start must not be visible in the bonus level. The coins themselves stay, unlike in
    // seek mode.
    start_as(2, 6, true, GameMode::Bonus);
    EXPECT_FALSE(goals->coinsText->active_self());
    EXPECT_FALSE(goals->paintWarGoal->active_self());
    EXPECT_FALSE(goals->killCountText->game_object().active_self());
    EXPECT_TRUE(coinGroup->active_self());
}

TEST_F(GoalTest, TheRunCameraRisesToPlayingHeightInOneSecond) {
    start_as(2, 1, true, GameMode::Bonus);
    run(0.5);
    EXPECT_LT(goals->runCam->follow_offset.y, 20);
    run(0.5);
    // The comparison is exact, so the rise must end on the target offset itself and not merely
    // close to it.
    EXPECT_EQ(goals->runCam->follow_offset, glm::vec3(1, 20, -10));
}

}  // namespace
}  // namespace levelflow::test
