/*
 * Pins down the rule that decides whether a painted skin matches its reference: which pixels are
 * judged, how far a channel may differ and what share must match. Most tests use Judgement, which
 * prepares three textures with a chosen number of judged and matching pixels. CompareTexture
 * leaves its tallies in static counters and logs a percentage, while measure returns the same
 * tallies without touching those counters, so the tests compare the two.
 */
#include <gtest/gtest.h>

#include "game/hiding/TextureUtils.h"
#include "platform/core/Log.h"

using bi::Color;
using bi::Texture2D;

namespace {

constexpr Color black{0, 0, 0, 1};
constexpr Color grey{0.5f, 0.5f, 0.5f, 1};

// A row of `total` judged pixels of which `matching` are painted like the reference.
struct Judgement {
    Texture2D reference, painted, checker;
    bi::Log log{false};

    Judgement(int width, int total, int matching)
        : reference(width, 1), painted(width, 1), checker(width, 1) {
        reference.fill(grey);
        painted.fill({0.9f, 0.1f, 0.1f, 1});
        checker.fill({1, 1, 1, 1});
        // The judged pixels and the matching ones both start at x = 0, so matching must not exceed
        // total, nor total the width. The other painted pixels differ from the grey by 0.4 in each
        // colour channel, far beyond the tolerance.
        for (int x = 0; x < total; ++x) checker.set_pixel(x, 0, black);
        for (int x = 0; x < matching; ++x) painted.set_pixel(x, 0, grey);
    }
    bool judge() { return TextureUtils::CompareTexture(reference, painted, checker, log); }
};

TEST(CompareTexture, HiddenOnlyAboveEightyPercent) {
    struct Case {
        int total, matching;
        bool hidden;
        const char* logged;
    };
    // The limit is strict, and the logged percentage is cut to a whole number. So 4 of 5 is
    // exactly 80% and fails, while 801 of 1000 is 80.1%, passes, and is still logged as 80%. With
    // nothing to judge the result is 0% and not hidden.
    for (const Case c :
         {Case{5, 4, false, "80%"}, Case{1000, 800, false, "80%"}, Case{1000, 801, true, "80%"},
          Case{3, 2, false, "66%"}, Case{10, 10, true, "100%"}, Case{0, 0, false, "0%"}}) {
        Judgement j(1024, c.total, c.matching);
        EXPECT_EQ(j.judge(), c.hidden) << c.matching << " of " << c.total;
        EXPECT_EQ(TextureUtils::count, c.matching);
        EXPECT_EQ(TextureUtils::totalCount, c.total);
        ASSERT_FALSE(j.log.lines().empty());
        EXPECT_EQ(j.log.lines().back().text, c.logged);
    }
}

TEST(CompareTexture, MeasuringTalliesAsTheJudgementAndLeavesItsCountersAlone) {
    for (const auto& [total, matching] : {std::pair{5, 4}, {1000, 801}, {3, 2}, {0, 0}}) {
        Judgement j(1024, total, matching);
        const bool hidden = j.judge();
        // Its 3 of 7 differs from every pair in the list, so a measurement that wrote to the
        // static counters would be noticed.
        Judgement other(1024, 7, 3);
        const TextureMatch measured =
            TextureUtils::measure(other.reference, other.painted, other.checker);
        EXPECT_EQ(measured.matched, 3);
        EXPECT_EQ(measured.counted, 7);
        EXPECT_EQ(TextureUtils::count, matching) << "the judgement's counters stay";
        EXPECT_EQ(TextureUtils::totalCount, total);
        const TextureMatch same = TextureUtils::measure(j.reference, j.painted, j.checker);
        EXPECT_EQ(same.hidden(), hidden);
        EXPECT_EQ(std::to_string(same.percent()) + "%", j.log.lines().back().text);
    }
}

TEST(CompareTexture, OnlyOpaqueBlackCheckerPixelsCountAndAlphaNeverMatters) {
    Judgement j(4, 0, 0);
    j.checker.set_pixel(0, 0, black);  // counted, matches despite alpha
    j.reference.set_pixel(0, 0, {0.5f, 0.5f, 0.5f, 0});
    j.painted.set_pixel(0, 0, {0.5f, 0.5f, 0.5f, 1});
    j.checker.set_pixel(1, 0, {0, 0, 0, 0.5f});       // half-transparent black: ignored
    j.checker.set_pixel(2, 0, {1 / 255.f, 0, 0, 1});  // almost black: ignored
    EXPECT_TRUE(j.judge());
    // Of the four checker pixels only the first counts, and it matches, so the judgement rests on
    // 1 of 1.
    EXPECT_EQ(TextureUtils::totalCount, 1);
}

TEST(CompareTexture, ByteToleranceEqualsTheSinglePrecisionTest) {
    // The kernel compares bytes within 25; the rule is |i/255 - j/255| <= 0.1f.
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 256; ++k) {
            // The border lies between 25/255, about 0.098, and 26/255, about 0.102. Trying every
            // pair of bytes also covers the rounding of the float subtraction.
            const bool float_rule = std::abs(float(i) / 255.f - float(k) / 255.f) <= 0.1f;
            ASSERT_EQ(float_rule, std::abs(i - k) <= 25) << i << " vs " << k;
        }
    Judgement j(2, 2, 0);
    j.reference.fill({100 / 255.f, 100 / 255.f, 100 / 255.f, 1});
    // The offsets go both up and down, so the tolerance must apply to the absolute difference. In
    // the next pixel one channel beyond the limit is enough to spoil the match, which leaves a
    // count of 1.
    j.painted.set_pixel(0, 0, {125 / 255.f, 75 / 255.f, 125 / 255.f, 1});  // each channel off by 25
    j.painted.set_pixel(1, 0, {126 / 255.f, 100 / 255.f, 100 / 255.f, 1});  // red off by 26
    j.judge();
    EXPECT_EQ(TextureUtils::count, 1);
}

TEST(CompareTexture, WidthMismatchIsLoggedAndStillCompared) {
    // The textures have different shapes but 8 pixels each, and the logged numbers are the two
    // widths. Each is filled with one colour, so the result does not depend on how pixels are
    // paired.
    Texture2D reference(4, 2), painted(2, 4), checker(4, 2);
    reference.fill(grey);
    painted.fill(grey);
    checker.fill(black);
    bi::Log log(false);
    EXPECT_TRUE(TextureUtils::CompareTexture(reference, painted, checker, log));
    EXPECT_TRUE(log.contains("Both the textures are not of the same size  : 4 : 2"));
    EXPECT_EQ(TextureUtils::totalCount, 8);
}

}  // namespace
