// The level sequence over scene loads: which level plays, what is saved, how it is labelled,
// the progression strip, and the developer keys.

#include <climits>
#include <optional>

#include "game/hiding/ColorChanger.h"
#include "tests/game/levelflow/LevelflowFixture.h"

namespace levelflow::test {
namespace {

// Runs a LevelManager and its strip through real scene loads and compares the active level
// objects, labels and steps with the saved values. A test writes the save first, then calls
// load(), which rebuilds the scene through the registered loader and steps once so that play
// begins. Progress passes from one load to the next through the store alone: completing a level
// changes the saved position and count, and the next load acts on them.
class LevelSequenceTest : public LevelflowTest {
protected:
    // The loader reads these two through the fixture at load time, so a test that changes them
    // must do so before load().
    int level_count = 4;
    int seek_tutorial = 3;
    // Replaced on each load. Its raw pointers lead into the scene just built, so pointers copied
    // from it must not be used after the next load.
    LevelSequence seq;

    LevelSequenceTest() {
        // Scene 0 stands for the game scene here: loading it starts the next level.
        engine.scenes().add(0, "game", nullptr,
                            [this](bi::Engine& e, const std::shared_ptr<void>&, std::string&) {
                                seq = make_level_sequence(e.scene(), level_count, seek_tutorial);
                                return true;
                            });
    }
    void save(int current, int infinite) {
        store.set_int("CurrentLevel", current);
        store.set_int("InfiniteLevel", infinite);
    }
    void load() {
        // A failed ASSERT leaves load() only, not the test that called it; the test goes on with
        // the old seq.
        ASSERT_TRUE(engine.scenes().load_now(0));
        step();
    }
    // Keeps a missing key apart from a saved 0, which matters for the strip's pointer, where 0 is
    // a valid value.
    std::optional<int> saved(const char* key) const {
        if (!store.has(key)) return std::nullopt;
        return store.get_int(key);
    }
    void expect_labels(const std::string& text) const {
        for (const bi::Text* label : seq.labels) EXPECT_EQ(label->text, text);
    }
};

TEST_F(LevelSequenceTest, FirstLaunchPlaysTheHideTutorialAndLeavesTheStripAlone) {
    load();
    EXPECT_EQ(seq.manager->currentLevel, 1);
    EXPECT_EQ(seq.manager->infiniteLevel, 0);
    EXPECT_EQ(seq.active_positions(), std::vector<int>{1});
    EXPECT_EQ(seq.manager->GetCurrentLevel(), &seq.level(1));
    expect_labels("Hide Tutorial");
    // make_level_sequence switched these marks off, so finding them off shows that the strip drew
    // nothing on the tutorial level.
    for (const LevelProgressionStep* s : seq.steps) {
        EXPECT_FALSE(s->currentSelection->active_self());
        EXPECT_FALSE(s->clearedSelection->active_self());
    }

    seq.manager->OnLevelCompleted();
    EXPECT_EQ(saved("CurrentLevel"), 2);
    EXPECT_EQ(saved("InfiniteLevel"), 1);
    EXPECT_EQ(saved("ProgressionStepPointer"), std::nullopt);
    EXPECT_EQ(seq.active_positions(), std::vector<int>{1}) << "completing does not switch levels";
}

TEST_F(LevelSequenceTest, TheCompletedCountStopsAtTheTopOfItsRange) {
    // One more than INT_MAX would overflow a signed int, which is undefined in C++. The count must
    // stay put while the position still moves from 2 to 3.
    save(2, INT_MAX);
    load();
    seq.manager->OnLevelCompleted();
    EXPECT_EQ(saved("InfiniteLevel"), INT_MAX);
    EXPECT_EQ(saved("CurrentLevel"), 3);
}

struct StartCase {
    int saved_current, saved_infinite;
    int plays;        // position active after the start
    int saved_after;  // "CurrentLevel" after the start
    const char* label;
};

class LevelStartTest : public LevelSequenceTest, public ::testing::WithParamInterface<StartCase> {};

// Four levels, the seek tutorial at position 3.
TEST_P(LevelStartTest, PlaysWrapsSkipsAndLabels) {
    const StartCase c = GetParam();
    save(c.saved_current, c.saved_infinite);
    load();
    EXPECT_EQ(seq.active_positions(), std::vector<int>{c.plays});
    EXPECT_EQ(seq.manager->currentLevel, c.plays);
    EXPECT_EQ(seq.manager->GetCurrentLevel(), &seq.level(c.plays));
    EXPECT_EQ(saved("CurrentLevel"), c.saved_after);
    expect_labels(c.label);
}

// A position past the end goes to 2 however far past it is: 5 and 9 both do, so the wrap is no
// remainder by four. With 31 completed, position 3 moves to 4 and the 4 is saved; with 30 it
// stays. Labels use the count alone, so 3 completed reads "Seek Tutorial" even on level 4.
INSTANTIATE_TEST_SUITE_P(
    Saves, LevelStartTest,
    ::testing::Values(
        StartCase{2, 1, 2, 2, "Level 1"},
        StartCase{4, 3, 4, 4, "Seek Tutorial"},  // the label follows the count, not the level
        StartCase{3, 3, 3, 3, "Seek Tutorial"}, StartCase{3, 4, 3, 3, "Level 4"},
        StartCase{3, 30, 3, 3, "Level 30"},  // no skip up to 30 completed levels
        StartCase{3, 31, 4, 4, "Level 31"},  // past 30 the seek tutorial is skipped
        StartCase{4, 31, 4, 4, "Level 31"},  // no skip while it is not in play
        StartCase{5, 4, 2, 2, "Level 4"},    // past the end: back to 2, never 1
        StartCase{9, 12, 2, 2, "Level 12"},
        StartCase{0, 5, 1, 0, "Level 5"}));  // a damaged position plays, unsaved, from 1

TEST_F(LevelSequenceTest, SkippingTheLastLevelWrapsToTwoInsteadOfLeavingNoLevel) {
    // With the tutorial last and 40 completed, the skip leads from 4 to 5, past the end. The wrap
    // must therefore also catch a position the skip produced, or no level object would be active.
    seek_tutorial = 4;
    save(4, 40);
    load();
    EXPECT_EQ(seq.active_positions(), std::vector<int>{2});
    EXPECT_EQ(saved("CurrentLevel"), 2);
    EXPECT_NE(seq.manager->GetCurrentLevel(), nullptr);
}

TEST_F(LevelSequenceTest, CompletingAdvancesOncePerLoadAndTheNextLoadWraps) {
    save(4, 6);
    load();
    seq.manager->OnLevelCompleted();
    seq.manager->OnLevelCompleted();
    // The second call changes nothing: 4 becomes 5 and 6 becomes 7 once. The 5 is saved although
    // there are four levels, because wrapping is left to the next load.
    EXPECT_EQ(saved("CurrentLevel"), 5);
    EXPECT_EQ(saved("InfiniteLevel"), 7);

    load();
    EXPECT_EQ(seq.active_positions(), std::vector<int>{2});
    EXPECT_EQ(saved("CurrentLevel"), 2);
    expect_labels("Level 7");
    seq.manager->OnLevelCompleted();
    EXPECT_EQ(saved("CurrentLevel"), 3) << "a new load may complete again";
}

TEST_F(LevelSequenceTest, EveryOtherComponentStartsAfterTheSequenceWrapped) {
    // The strip wakes before the sequence and reads the position when its play begins.
    save(5, 4);
    load();
    // The saved 5 wraps to 2, and the strip holds 1, one below the wrapped position. Had it read
    // the position before the wrap, it would not match.
    EXPECT_EQ(seq.strip->currentLevel, 1);
}

struct StripCase {
    int position;
    std::optional<int> pointer;  // saved before the start
    int cleared;                 // steps shown cleared
    int current;                 // step shown current, -1 for none
    std::optional<int> saved_after;
};

class StripTest : public LevelSequenceTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripTest, ShowsTheCycleOfFour) {
    const StripCase c = GetParam();
    save(c.position, c.position - 1);
    if (c.pointer) store.set_int("ProgressionStepPointer", *c.pointer);
    load();
    // Steps below `cleared` show as cleared and the one at `current` as current. With pointer 3,
    // steps 0 to 2 are cleared and step 3 is current; -1 equals no index, so no step is current.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seq.steps[i]->clearedSelection->active_self(), i < c.cleared) << "step " << i;
        EXPECT_EQ(seq.steps[i]->currentSelection->active_self(), i == c.current) << "step " << i;
    }
    EXPECT_EQ(saved("ProgressionStepPointer"), c.saved_after);
}

// Valid pointers run from 0 to 3. Anything outside (4, 9 or -1) becomes 0 and is saved so, while a
// missing pointer shows step 0 without writing the key. At position 1 the saved 2 is neither drawn
// nor changed.
INSTANTIATE_TEST_SUITE_P(
    Pointers, StripTest,
    ::testing::Values(StripCase{1, 2, 0, -1, 2},  // hide tutorial: as the scene set it
                      StripCase{2, std::nullopt, 0, 0, std::nullopt}, StripCase{2, 3, 3, 3, 3},
                      StripCase{2, 4, 0, 0, 0},  // a finished cycle starts again
                      StripCase{2, 9, 0, 0, 0}, StripCase{2, -1, 0, 0, 0}));  // damaged

TEST_F(LevelSequenceTest, CompletingALevelMovesTheStripOn) {
    save(2, 1);
    store.set_int("ProgressionStepPointer", 3);
    load();
    seq.manager->OnLevelCompleted();
    // Completing the last step saves 4, one past the end; the return to 0 waits for the next load.
    EXPECT_EQ(saved("ProgressionStepPointer"), 4);
    EXPECT_EQ(seq.strip->tempProgressStepPointer, 4);
    load();
    EXPECT_EQ(saved("ProgressionStepPointer"), 0);
    EXPECT_TRUE(seq.steps[0]->currentSelection->active_self());
}

TEST_F(LevelSequenceTest, DeveloperKeysCompleteReplayOrEraseAndReload) {
    save(2, 1);
    store.set_int("currency", 50);
    load();
    // A Ref turns false once its object is destroyed, so it can prove a reload; a raw pointer
    // would dangle.
    const bi::Ref<LevelManager> first = seq.manager;

    press(bi::Key::s);
    EXPECT_FALSE(first) << "S reloads";
    EXPECT_EQ(seq.active_positions(), std::vector<int>{2});

    press(bi::Key::w);
    EXPECT_EQ(seq.active_positions(), std::vector<int>{3});
    expect_labels("Level 2");

    // The store is checked after the reload, so this also shows that a first launch writes no key
    // of its own.
    press(bi::Key::r);
    EXPECT_TRUE(store.keys().empty()) << "R erases every saved value";
    EXPECT_EQ(seq.active_positions(), std::vector<int>{1});
    expect_labels("Hide Tutorial");
}

TEST_F(LevelSequenceTest, DeveloperKeysDoNothingUnlessSwitchedOn) {
    input.set_dev_keys(false);
    save(2, 1);
    load();
    const bi::Ref<LevelManager> first = seq.manager;
    for (bi::Key key : {bi::Key::w, bi::Key::s, bi::Key::r}) press(key);
    EXPECT_TRUE(first);
    EXPECT_EQ(saved("CurrentLevel"), 2);
    EXPECT_EQ(saved("InfiniteLevel"), 1);
}

TEST_F(LevelSequenceTest, SeekModeSwapsTheLevelObjectButNotTheCurrentLevel) {
    save(2, 5);
    load();
    seq.manager->TurnOnSeekMode();
    EXPECT_EQ(seq.active_positions(), std::vector<int>{3});
    EXPECT_EQ(seq.manager->GetCurrentLevel(), &seq.level(2));
}

TEST_F(LevelSequenceTest, TheLevelInPlayHandsItsColoursToItsBuckets) {
    // The loader below holds this vector by reference, so scene 1 may be loaded only while this
    // test is running.
    std::vector<ColorChanger*> buckets;
    engine.scenes().add(
        1, "colours", nullptr, [&](bi::Engine& e, const std::shared_ptr<void>&, std::string&) {
            seq = make_level_sequence(e.scene(), 2);
            for (int i = 0; i < 2; ++i) {
                bi::GameObject& bucket = e.scene().create("Bucket" + std::to_string(i));
                bucket.set_active(false);
                buckets.push_back(&bucket.add_component<ColorChanger>());
            }
            Level& level = seq.level(2);
            // Three colours for two buckets: indices 0 and 1 are handed out and index 2 has no
            // taker, which must end in a log entry. The primary colour is the one at index 1,
            // green.
            level.colors = {bi::colors::red, bi::colors::green, bi::colors::blue};
            level.colorChangers = {buckets[0], buckets[1]};
            return true;
        });
    save(2, 1);
    ASSERT_TRUE(engine.scenes().load_now(1));
    step();
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(buckets[i]->game_object().active_self());
    EXPECT_EQ(buckets[0]->color, bi::colors::red);
    EXPECT_EQ(buckets[1]->color, bi::colors::green);
    EXPECT_EQ(seq.level(2).GetPrimaryColor(), bi::colors::green);
    EXPECT_TRUE(engine.log().contains("colour 2 has no paint bucket"));
}

}  // namespace
}  // namespace levelflow::test
