// The paint war's goal display over a colour counter in the current level: shares as "{0}%",
// the sticky lead and the score it gives, the lead marks, the sound answers while nobody has
// painted, and the display letting go of the counter when hidden.

#include <tuple>

#include "game/levelflow/PaintWarColorCounter.h"
#include "platform/paint/ColorCounter.h"
#include "tests/game/levelflow/StageFixture.h"

namespace levelflow::test {
namespace {

// Feeds chosen counts to a ColorCounter and checks what PaintWarColorCounter makes of them.
// make_more puts the counter inside the second level and the display on the paint war goal;
// start_paint_war plays that level, names the entries and shows the goal, upon which the display
// finds the counter and listens. From then on counts() sets the numbers and raises the update, and
// the tests read the labels, the lead marks and the score.
class PaintWarCounterTest : public StageTest {
protected:
    bi::ColorCounter* colours = nullptr;
    PaintWarColorCounter* display = nullptr;

    void make_more(bi::Scene& scene) override {
        colours = &scene.create("Counter", &scene.create("Arena", seq.levels[1]))
                       .add_component<bi::ColorCounter>();
        colours->interval = 1000;  // the tests raise the updates themselves
        display = &goals->paintWarGoal->add_component<PaintWarColorCounter>();
        using Display = PaintWarColorCounter;
        // Pointers to members tie each chip's name to the two display fields it fills, so one loop
        // can wire all three.
        const std::tuple<const char*, bi::Ref<bi::Text> Display::*,
                         bi::Ref<bi::GameObject> Display::*>
            chips[] = {{"Player", &Display::playerText, &Display::playerLead},
                       {"Bot1", &Display::bot1Text, &Display::bot1Lead},
                       {"Bot2", &Display::bot2Text, &Display::bot2Lead}};
        for (const auto& [name, text, lead] : chips) {
            bi::GameObject& chip = scene.create(name, goals->paintWarGoal.get());
            display->*text = &chip.add_component<bi::Text>();
            display->*lead = &scene.create("Lead", &chip);
        }
    }
    void start_paint_war(std::vector<std::string> names = {"Player", "Bot1", "Bot2"}) {
        start(2, 6, GameMode::PaintWar);
        // Entries must exist before counts() is called, since it writes to them by index. Their
        // order also matters: it settles ties.
        for (const std::string& name : names) colours->entries.push_back({name, bi::colors::white});
        roster->isHider = true;
        goals->OnStart();  // shows the display, which finds the counter
    }
    // Sets the counts in entry order and raises the counter's update.
    void counts(std::vector<int> values) {
        for (size_t i = 0; i < values.size(); ++i) colours->entries[i].count = values[i];
        colours->updated.raise();
    }
    std::tuple<std::string, std::string, std::string> labels() const {
        return {display->playerText->text, display->bot1Text->text, display->bot2Text->text};
    }
    std::string lead() const {
        // Names are joined, so two marks on at once give a string such as "PlayerBot1" and fail
        // the comparison; an empty string means no mark is on.
        std::string out;
        if (display->playerLead->active_self()) out += "Player";
        if (display->bot1Lead->active_self()) out += "Bot1";
        if (display->bot2Lead->active_self()) out += "Bot2";
        return out;
    }
};

TEST_F(PaintWarCounterTest, ThePlayerAheadShowsTheSharesAndScoresThree) {
    start_paint_war();
    EXPECT_EQ(display->counter.get(), colours);
    counts({40, 30, 30});
    EXPECT_EQ(labels(), std::make_tuple("40%", "30%", "30%"));
    EXPECT_EQ(ui->CurrentScore, 3);
    EXPECT_EQ(lead(), "Player");
}

TEST_F(PaintWarCounterTest, ATieKeepsTheFirstLeaderAndSharesTruncate) {
    start_paint_war({"Bot1", "Player", "Bot2"});
    // A later entry must be strictly larger to take the lead, so Bot1, listed first, holds it. One
    // of three is 33.3, cut to 33, and the labels add up to 99.
    counts({1, 1, 1});
    EXPECT_EQ(labels(), std::make_tuple("33%", "33%", "33%"));
    EXPECT_EQ(ui->CurrentScore, 0);
    EXPECT_EQ(lead(), "Bot1");
}

TEST_F(PaintWarCounterTest, TheLeadPassesOnlyAboveTheLargestLeadingCount) {
    start_paint_war();
    counts({0, 50, 10});
    EXPECT_EQ(lead(), "Bot1");
    // Bot1 took the lead with 50, and that 50 stays the mark to beat although Bot1 now has 20. Of
    // the 75 in total, 45 is 60%, 20 is 26.7% cut to 26, and 10 is 13.3% cut to 13.
    counts({45, 20, 10});
    EXPECT_EQ(lead(), "Bot1") << "a shrinking leader keeps the lead";
    EXPECT_EQ(ui->CurrentScore, 0);
    EXPECT_EQ(labels(), std::make_tuple("60%", "26%", "13%"));
    counts({50, 20, 10});
    EXPECT_EQ(lead(), "Bot1") << "equal to the lead's count is not above it";
    counts({51, 20, 10});
    EXPECT_EQ(lead(), "Player");
    EXPECT_EQ(ui->CurrentScore, 3);
    // Despite its name this holds the leader's count: 51 of 81 would be a share of 62%.
    EXPECT_EQ(display->tempPercentage, 51);
}

TEST_F(PaintWarCounterTest, NobodyHasPaintedYet) {
    start_paint_war();
    // Set to 3 beforehand so that the 0 below proves a reset. The total is zero here, so the
    // shares cannot come from a plain division.
    ui->CurrentScore = 3;
    counts({0, 0, 0});
    EXPECT_EQ(labels(), std::make_tuple("0%", "0%", "0%"));
    EXPECT_EQ(ui->CurrentScore, 0) << "no leader, no stars";
    EXPECT_EQ(lead(), "");
}

TEST_F(PaintWarCounterTest, AnUnexpectedNameWritesThePlayersLabel) {
    start_paint_war({"Bot1", "Bot2", "Stranger"});
    // Stranger has the largest count, yet no mark lights up and no score is given, although its
    // share stands in the player's label.
    counts({10, 10, 80});
    EXPECT_EQ(labels(), std::make_tuple("80%", "10%", "10%"));
    EXPECT_EQ(ui->CurrentScore, 0) << "only a leader named Player scores";
    EXPECT_EQ(lead(), "");
}

TEST_F(PaintWarCounterTest, HiddenItNoLongerListens) {
    start_paint_war();
    counts({10, 0, 0});
    goals->paintWarGoal->set_active(false);
    // The counter lives in the level and outlasts the hidden display, so a listener left behind
    // would still be called and change the labels to 90%.
    counts({0, 90, 0});
    EXPECT_EQ(labels(), std::make_tuple("100%", "0%", "0%"));
    EXPECT_EQ(colours->updated.size(), 0u);
}

}  // namespace
}  // namespace levelflow::test
