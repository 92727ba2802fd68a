/*
 * Checks that the painting screen's meter shows the same share that the hiding judgement counts,
 * and that showing it changes nothing about the result. MeterWorld builds a level with one spot
 * and optionally the meter, paints an exact number of matching pixels, and enters the spot to
 * start a painting. The tests then repaint, let the meter's interval pass, and compare its label,
 * bar and colour with the counts that TurnOffPaintingMode leaves in TextureUtils. Those counts are
 * shared static values, so they have to be read before another judgement runs.
 */
#include "HidingFixture.h"
#include "game/hiding/MatchMeter.h"
#include "game/hiding/TextureUtils.h"
#include "platform/ui/Text.h"

namespace hiding::test {
namespace {

const glm::vec3 spot_at{0, 0, 10};
const bi::Color grey{0.5f, 0.5f, 0.5f, 1};
// The fixture's checker marks the lower half; 4/5 of it is 26214.4 pixels.
constexpr int judged = side * side / 2;

// Level 2 with one single-colour spot and, when `with_meter`, the painting screen's meter, shown
// with the painting tools as in the game scene.
struct MeterWorld : HidingWorld {
    HidingSpot* spot = nullptr;
    MatchMeter* meter = nullptr;
    bi::Image* bar = nullptr;
    bi::Text* label = nullptr;

    explicit MeterWorld(bool with_meter = true) {
        build_level([&] {
            spot = &make_spot("Spot", spot_at);
            bi::GameObject& tools = *mode_object("toolsUI");
            // The tools start hidden, so the meter under them is inactive until painting shows it.
            tools.set_active(false);
            // Without the meter, the pointers bar, label and meter stay null and must not be used.
            if (!with_meter) return;
            bi::GameObject& o = object("MatchMeter", &tools);
            bar = &object("Fill", &o).add_component<bi::Image>();
            label = &object("Label", &o).add_component<bi::Text>();
            meter = &o.add_component<MatchMeter>();
            set_ref(*meter, "fill", bar->game_object());
            set_ref(*meter, "label", label->game_object());
        });
    }
    void enter() {
        hold_stick();
        place_player(spot_at);
        release_stick();
        step(2);
    }
    // The first `matching` judged pixels (row by row from the bottom) in the spot's colour, the
    // rest grey: one stroke's worth of change.
    void paint_matching(int matching) {
        bi::Texture2D& p = paint();
        p.fill(grey);
        // Counting up from row 0 keeps the matching pixels inside the judged lower half as long as
        // matching does not exceed judged.
        for (int i = 0; i < matching; ++i) p.set_pixel(i % side, i / side, level_colors[1][0]);
        // Apply is what marks the paint as changed; pixels set without it are not read by the
        // meter.
        p.apply();
    }
    std::vector<std::string> log_lines() {
        std::vector<std::string> out;
        for (const bi::LogLine& line : engine.log().lines()) out.push_back(line.text);
        return out;
    }
};

struct MatchMeterTest : ::testing::Test, MeterWorld {};

TEST_F(MatchMeterTest, TheBarFillsToTheShareTheJudgementCountsAndTurnsWhenItWouldPass) {
    // Nothing matches yet, so entering the spot cannot pass at once and a painting starts.
    paint_matching(0);
    enter();
    ASSERT_TRUE(mode->paintingMode);
    // The two middle values sit on either side of 26214.4. 26214 of 32768 is 79.998%, shown as 79%
    // because the label cuts the fraction off, and 26215 is 80.002%, which passes. The final 0
    // shows that the bar also falls.
    const struct {
        int matching;
        const char* label;
        bool passes;
    } cases[] = {{judged / 2, "50%", false},
                 {26214, "79%", false},
                 {26215, "80%", true},
                 {judged, "100%", true},
                 {0, "0%", false}};
    for (const auto& c : cases) {
        paint_matching(c.matching);
        run(meter->interval);
        EXPECT_EQ(label->text, c.label) << c.matching;
        EXPECT_FLOAT_EQ(bar->fill_amount(), float(c.matching) / judged) << c.matching;
        EXPECT_EQ(bar->color, c.passes ? meter->hiddenColor : meter->exposedColor) << c.matching;
    }
    paint_matching(26215);
    run(meter->interval);
    // Ends the painting through the same judgement as the done button, so its counts can be
    // compared with the meter's last reading.
    mode->TurnOffPaintingMode(false);
    EXPECT_EQ(TextureUtils::count, meter->reading().matched);
    EXPECT_EQ(TextureUtils::totalCount, meter->reading().counted);
    EXPECT_EQ(mode->timesHidden, 1) << "the done button agrees with the green bar";
}

TEST_F(MatchMeterTest, ReadsOnlyChangedPaintAtMostOnceAnIntervalAndOnlyWhilePainting) {
    paint_matching(judged / 4);
    // The meter is still hidden here, so time passing before the painting produces no reading.
    run(1);
    enter();
    step();
    EXPECT_EQ(label->text, "25%") << "a painting reads at once";

    paint_matching(judged / 2);
    // One frame is shorter than the interval, so the new paint must wait although it has changed.
    step();
    EXPECT_EQ(label->text, "25%") << "too soon after the last reading";
    run(meter->interval);
    EXPECT_EQ(label->text, "50%");

    // Pixels that change without an apply are not a stroke: nothing to read.
    for (int i = 0; i < judged; ++i) paint().set_pixel(i % side, i / side, level_colors[1][0]);
    run(3 * meter->interval);
    EXPECT_EQ(label->text, "50%");
    paint().apply();
    step();
    EXPECT_EQ(label->text, "100%");

    mode->TurnOffPaintingMode(false);
    EXPECT_FALSE(meter->is_active_and_enabled()) << "put away with the painting tools";
    EXPECT_TRUE(mode->painting_textures().masks.checkerMask == nullptr)
        << "the masks are let go with the painting";

    // Out and into the spot again with less paint: the next painting reads afresh.
    hider->GetOutOfPos();
    place_player({0, 0, -20});
    // The label last said 100%, so 25% can come only from a new reading in the second painting.
    paint_matching(judged / 4);
    enter();
    ASSERT_TRUE(mode->paintingMode);
    step();
    EXPECT_EQ(label->text, "25%");
}

TEST(MatchMeter, HidingIsJudgedTheSameWithAndWithoutIt) {
    for (const int matching : {0, judged / 2, 26214, 26215, judged}) {
        SCOPED_TRACE(matching);
        struct Outcome {
            bool hiding;
            int timesHidden, count, totalCount;
            std::vector<std::string> log;
        };
        // Indexed by with_meter: 0 is the run without the meter, 1 the run with it.
        Outcome outcomes[2];
        for (const bool with_meter : {false, true}) {
            MeterWorld w(with_meter);
            w.paint_matching(0);
            w.enter();
            // A painting of several strokes, the meter reading between them.
            for (const int share : {matching / 3, 2 * matching / 3, matching}) {
                w.paint_matching(share);
                w.run(0.3);
            }
            w.mode->TurnOffPaintingMode(false);
            w.run(0.6);
            // The static counts are copied out here because the next world's judgement overwrites
            // them.
            outcomes[with_meter] = {w.hider->isHiding, w.mode->timesHidden, TextureUtils::count,
                                    TextureUtils::totalCount, w.log_lines()};
            if (with_meter) {  // it was reading all along
                EXPECT_EQ(w.label->text,
                          std::to_string(TextureMatch{matching, judged}.percent()) + "%");
            }
        }
        EXPECT_EQ(outcomes[0].hiding, outcomes[1].hiding);
        // This ties the comparison to a known answer; two runs that were wrong in the same way
        // would otherwise agree.
        EXPECT_EQ(outcomes[0].hiding, matching > 26214);
        EXPECT_EQ(outcomes[0].timesHidden, outcomes[1].timesHidden);
        EXPECT_EQ(outcomes[0].count, outcomes[1].count);
        EXPECT_EQ(outcomes[0].totalCount, outcomes[1].totalCount);
        EXPECT_EQ(outcomes[0].log, outcomes[1].log) << "the meter writes nothing to the log";
    }
}

}  // namespace
}  // namespace hiding::test
