// The leaderboard (rows ranked by time, the player's row highlighted, hidden where no board is
// shown, a second build that leaves no highlight behind) and the gift progress (no gift after
// the hide tutorial and past level 32, the shortest percentage, a damaged progress).

#include <string>

#include "game/economy/FillScreenManager.h"
#include "game/economy/Leaderboard.h"
#include "game/levelflow/GameMode.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy::test {
namespace {

// Drives the end-of-level board and gift screen against a small scene of two levels. A test calls
// start, which stores the saved counters, builds the objects and steps once, and then acts on
// board or gift directly. The raw pointers belong to the scene, so they dangle after an unload
// until start runs again. loads is kept across repeated starts within one test, because GoogleTest
// makes a new fixture per test and start never resets it.
class EndScreensTest : public EconomyTest {
protected:
    Leaderboard* board = nullptr;
    FillScreenManager* gift = nullptr;
    bi::GameObject* giftScreen = nullptr;
    int loads = 0;

    // Position `position` of two levels (the second of kind `mode`), `completed` levels done, the
    // board (hidden, as on a winning screen not yet shown) and the gift screen.
    void start(int position, int completed, GameMode mode = GameMode::HideAndSeek) {
        // The counters go into the store before the build, so they are in place whenever the
        // managers come to read them.
        store.set_int("CurrentLevel", position);
        store.set_int("InfiniteLevel", completed);
        // Scene 0 is replaced by a builder that only counts, so a test can tell that a load
        // happened and how often.
        scene(0, [this](bi::Engine&) { ++loads; });
        build([&] {
            bi::GameObject& levels = object("Levels");
            auto& sequence = add<LevelManager>("LevelManager");
            for (int i = 0; i < 2; ++i) {
                bi::GameObject& level = object("Level" + std::to_string(i), &levels);
                // Only index 1 takes mode. Tests that want a special level therefore start at
                // position 2, while position 1 stays hide and seek.
                level.add_component<Level>().gameMode = i == 1 ? mode : GameMode::HideAndSeek;
                sequence.levels.emplace_back(&level);
            }
            bi::GameObject& boardObject = object("Board", nullptr, false);
            board = &boardObject.add_component<Leaderboard>();
            for (int i = 0; i < 5; ++i) {
                bi::GameObject& row = object("Row" + std::to_string(i), &boardObject);
                board->nameTexts.emplace_back(&add<bi::Text>("Name", &row));
                board->scoreTexts.emplace_back(&add<bi::Text>("Time", &row));
                board->highLight.emplace_back(&object("Highlight", &row, false));
            }
            giftScreen = &object("Gift", nullptr, false);
            gift = &add<FillScreenManager>("GiftManager");
            gift->parent = giftScreen;
            gift->fillImage = &add<bi::Image>("Fill", giftScreen);
            gift->percentageText = &add<bi::Text>("Percentage", giftScreen);
            gift->nextButtonText = &add<bi::Text>("Next", giftScreen);
        });
        step();
    }
    // Each bool adds 0 or 1, so the sum is the number of highlight objects switched on.
    int highlighted() const {
        int n = 0;
        for (const auto& h : board->highLight) n += h->active_self();
        return n;
    }
};

// Tries a time below the made-up range of 40 to 58, one inside it and one equal to its top. Lower
// times rank first. With 0 the player must lead; with 58 no other row can be strictly greater, so
// the player must come last. The same board is rebuilt each time, which shows whether colours and
// highlights of the earlier ranking are reset.
TEST_F(EndScreensTest, TheBoardRanksByTimeWithThePlayersRowHighlightedAndEqualTimesBelow) {
    start(2, 1);
    board->game_object().set_active(true);  // built as it shows
    for (int player : {0, 45, 58}) {
        board->playerCoinCount = player;
        board->UpdateLeaderboard();
        // An assertion that stops the test, since the loop below indexes five rows in several
        // lists.
        ASSERT_EQ(board->data.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            const LeaderboardData& row = board->data[i];
            if (i > 0) {
                EXPECT_LE(board->data[i - 1].score, row.score);
            }
            if (row.name != "You") {
                EXPECT_GE(row.score, 40);
                EXPECT_LE(row.score, 58);
            }
            // A made-up row with the player's time ranks above the player's.
            if (row.name == "You") {
                for (size_t j = i + 1; j < 5; ++j) EXPECT_GT(board->data[j].score, player);
            }
            EXPECT_EQ(board->nameTexts[i]->text, row.name);
            const bool you = row.name == "You";
            EXPECT_EQ(board->highLight[i]->active_self(), you);
            // Compares in both directions: the player's name must have this colour, and the other
            // names must not, including a row that was the player's in the build before.
            EXPECT_EQ(board->nameTexts[i]->color == bi::Color(1, 235.f / 255, 4.f / 255, 1), you);
        }
        // The loop would also pass if no row were named "You"; a count of exactly one rules that
        // out.
        EXPECT_EQ(highlighted(), 1) << "a second build leaves no highlight behind";
    }
    board->playerCoinCount = 45;
    board->UpdateLeaderboard();
    for (size_t i = 0; i < 5; ++i)
        if (board->data[i].name == "You") {
            EXPECT_EQ(board->scoreTexts[i]->text, "00:45");
        }
    // Zero is less than the lowest made-up time of 40, so the player's row is certain to be at
    // index 0 and can be checked without a search.
    board->playerCoinCount = 0;
    board->UpdateLeaderboard();
    EXPECT_EQ(board->nameTexts[0]->text, "You");
    EXPECT_EQ(board->scoreTexts[0]->text, "00:00");
}

// Activating the board is what makes it decide: where no board belongs it switches its own object
// off again and leaves data empty. Position 1 is refused although its level is plain hide and
// seek; the other two are refused for the mode of the level at position 2.
TEST_F(EndScreensTest, NoBoardInTheHideTutorialAPaintWarOrABonusLevel) {
    for (auto [position, mode] :
         {std::pair(1, GameMode::HideAndSeek), std::pair(2, GameMode::PaintWar),
          std::pair(2, GameMode::Bonus)}) {
        start(position, 3, mode);
        board->game_object().set_active(true);
        EXPECT_FALSE(board->game_object().active_self()) << int(mode);
        EXPECT_TRUE(board->data.empty());
        // Clears the scene so that the next case does not build a second set of managers beside
        // the first.
        engine.scene().unload_not_kept();
    }
}

// The stored progress of 0.5 must come through unchanged, since a level without a gift adds
// nothing to it. Each case must ask for scene 0 exactly once, which gives the 2 loads at the end.
TEST_F(EndScreensTest, NoGiftAfterTheHideTutorialOrPastLevel32) {
    for (int completed : {1, 34}) {
        store.set_float("SkinUnlockProgression", 0.5f);
        start(2, completed);
        gift->UpdateProgressOnLevelFinished();
        // Checked before the step, because the load that follows destroys giftScreen and leaves
        // the pointer dangling.
        EXPECT_FALSE(giftScreen->active_self());
        step();  // the load of scene 0 takes the screen away
        EXPECT_EQ(store.get_float("SkinUnlockProgression"), 0.5f);
        engine.scene().unload_not_kept();
    }
    EXPECT_EQ(loads, 2) << "straight on to the next level";
}

// One finished level adds 0.25: 0.125 becomes 0.375 and shows as "37.5%". A saved value is brought
// into the range 0 to 1 first, so -7 counts as 0 and gives "25%", without a trailing ".0", while 9
// counts as 1 and stays at "100%".
TEST_F(EndScreensTest, TheGiftShowsItsShortestPercentageAndADamagedProgressIsClamped) {
    store.set_float("SkinUnlockProgression", 0.125f);
    start(2, 20);
    gift->UpdateProgressOnLevelFinished();
    EXPECT_TRUE(giftScreen->active_self());
    EXPECT_EQ(gift->skinId, 4) << "levels 17-20";
    EXPECT_EQ(gift->percentageText->text, "37.5%");
    EXPECT_EQ(gift->nextButtonText->text, "Next");
    engine.scene().unload_not_kept();

    store.set_float("SkinUnlockProgression", -7);
    start(2, 5);
    gift->UpdateProgressOnLevelFinished();
    EXPECT_EQ(gift->percentageText->text, "25%");
    engine.scene().unload_not_kept();

    store.set_float("SkinUnlockProgression", 9);
    start(2, 5);
    gift->UpdateProgressOnLevelFinished();
    EXPECT_EQ(gift->percentageText->text, "100%");
    // The claim state does not come with the call but within the following 0.6 s. By then the
    // saved progress is removed, so the next gift starts from nothing.
    run(0.6);
    EXPECT_EQ(gift->nextButtonText->text, "Claim");
    EXPECT_TRUE(gift->giftComplete);
    EXPECT_FALSE(store.has("SkinUnlockProgression"));
}

}  // namespace
}  // namespace economy::test
