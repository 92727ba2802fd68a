// The level clock: where it starts, how it shows and colours the time, when it ends the level,
// and how it restarts after a revive.

#include <cstdio>

#include "tests/game/levelflow/StageFixture.h"

namespace levelflow::test {
namespace {

class ClockTest : public StageTest {
protected:
    const std::string& label() const { return clock->timerText->text; }
    bool red() const { return clock->timerText->color == bi::colors::red; }
    static std::string mmss(int seconds) {
        char text[24];  // room for any int, so the compiler sees no truncation
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
        return text;
    }
    void show_clock(bool shown) { clock->game_object().set_active(shown); }
};

TEST_F(ClockTest, CountsTheLevelLengthDownTurnsRedAtThreeAndEndsTheLevelAtZero) {
    start(2, 1, GameMode::PaintWar, 60);
    roster->isHider = true;
    show_clock(true);
    step();
    EXPECT_EQ(label(), "01:00");
    for (int left = 59; left >= 1; --left) {
        run(1);
        ASSERT_EQ(label(), mmss(left));
        EXPECT_EQ(red(), left <= 3) << left;
        ASSERT_FALSE(ui->gameOver) << "ended with " << left << " s left";
    }
    run(1);
    EXPECT_EQ(label(), "00:00");
    EXPECT_TRUE(ui->gameOver);
    EXPECT_TRUE(shown("Fail")) << "no star earned";
}

TEST_F(ClockTest, SeekModeRunsFortyFiveSecondsWhateverTheLevelSays) {
    start(2, 6, GameMode::HideAndSeek, 90);
    roster->isHider = false;
    show_clock(true);
    step();
    EXPECT_EQ(label(), "00:45");
    run(45);
    EXPECT_TRUE(ui->gameOver);
}

TEST_F(ClockTest, TheHideTutorialHasNoClock) {
    start(1, 0);
    roster->isHider = true;
    show_clock(true);
    step(2);
    EXPECT_FALSE(Timer::Instance) << "the clock reads as absent once destroyed";
    run(70);
    EXPECT_FALSE(ui->gameOver);
}

TEST_F(ClockTest, AReviveRestartsTheCountAtThirty) {
    start(2, 1, GameMode::HideAndSeek, 60);
    roster->isHider = true;
    show_clock(true);
    step();
    run(10);
    ASSERT_EQ(label(), "00:50");

    show_clock(false);  // the player died without a star
    run(20);
    EXPECT_EQ(label(), "00:50");
    EXPECT_FALSE(ui->gameOver);

    show_clock(true);  // the revive
    run(0.5);
    EXPECT_EQ(label(), "00:50") << "the old value stays for the first second";
    run(0.5);
    EXPECT_EQ(label(), "00:29");
    run(28.5);
    EXPECT_FALSE(ui->gameOver);
    run(0.5);
    EXPECT_TRUE(ui->gameOver);
}

}  // namespace
}  // namespace levelflow::test
