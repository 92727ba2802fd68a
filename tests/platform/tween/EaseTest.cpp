// The easing curves: exact ends, the in / out / in-out families mirroring each other, a few
// known values, and the overshoot of back and elastic.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/tween/Ease.h"

namespace bi::test {
namespace {

Ease nth(size_t i) {
    return Ease(i);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (size_t i = 0; i < ease_count; ++i) {
        SCOPED_TRACE(EnumNames<Ease>::names[i]);
        EXPECT_EQ(ease_value(nth(i), 0.f), 0.f);
        EXPECT_EQ(ease_value(nth(i), 1.f), 1.f);
        EXPECT_EQ(ease_value(nth(i), -0.5f), 0.f);  // clamped
        EXPECT_EQ(ease_value(nth(i), 2.f), 1.f);
        // Close to the ends the curve is close to its end value: no jump at either end.
        EXPECT_NEAR(ease_value(nth(i), 1e-5f), 0.f, 0.01f);
        EXPECT_NEAR(ease_value(nth(i), 1 - 1e-5f), 1.f, 0.01f);
    }
}

// Each family as (in, out, in-out): out is in mirrored, in-out is point-symmetric about the
// middle and, except for back and elastic (which use their own constants), in then out at half
// time and half height.
struct Family {
    Ease in, out, in_out;
    float in_at_half;  // the in curve at t = 0.5
    bool halves = true;
};

TEST(Ease, FamiliesMirrorEachOther) {
    const Family families[] = {
        {Ease::in_sine, Ease::out_sine, Ease::in_out_sine, 0.29289322f},
        {Ease::in_quad, Ease::out_quad, Ease::in_out_quad, 0.25f},
        {Ease::in_cubic, Ease::out_cubic, Ease::in_out_cubic, 0.125f},
        {Ease::in_quart, Ease::out_quart, Ease::in_out_quart, 0.0625f},
        {Ease::in_quint, Ease::out_quint, Ease::in_out_quint, 0.03125f},
        {Ease::in_expo, Ease::out_expo, Ease::in_out_expo, 0.03125f},
        {Ease::in_circ, Ease::out_circ, Ease::in_out_circ, 0.13397460f},
        {Ease::in_elastic, Ease::out_elastic, Ease::in_out_elastic, -0.015625f, false},
        {Ease::in_back, Ease::out_back, Ease::in_out_back, -0.0876975f, false},
        {Ease::in_bounce, Ease::out_bounce, Ease::in_out_bounce, 0.234375f},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(EnumNames<Ease>::names[size_t(f.in)]);
        EXPECT_NEAR(ease_value(f.in, 0.5f), f.in_at_half, 1e-5f);
        for (float t = 0.05f; t < 1; t += 0.05f) {
            EXPECT_NEAR(ease_value(f.out, t), 1 - ease_value(f.in, 1 - t), 1e-5f) << "t " << t;
            EXPECT_NEAR(ease_value(f.in_out, t) + ease_value(f.in_out, 1 - t), 1.f, 1e-5f)
                << "t " << t;
            if (!f.halves) continue;
            EXPECT_NEAR(ease_value(f.in_out, t / 2), ease_value(f.in, t) / 2, 1e-5f) << "t " << t;
        }
    }
    EXPECT_FLOAT_EQ(ease_value(Ease::linear, 0.3f), 0.3f);
}

TEST(Ease, BackAndElasticOvershootTheOthersStayInside) {
    auto lowest = [](Ease e) {
        float m = 0;
        for (int i = 1; i < 1000; ++i) m = std::min(m, ease_value(e, float(i) / 1000));
        return m;
    };
    auto highest = [](Ease e) {
        float m = 0;
        for (int i = 1; i < 1000; ++i) m = std::max(m, ease_value(e, float(i) / 1000));
        return m;
    };
    EXPECT_LT(lowest(Ease::in_back), -0.09f);
    EXPECT_GT(highest(Ease::out_back), 1.09f);
    EXPECT_LT(lowest(Ease::in_elastic), -0.3f);
    EXPECT_GT(highest(Ease::out_elastic), 1.3f);
    for (Ease e : {Ease::in_quad, Ease::out_cubic, Ease::in_out_sine, Ease::in_out_expo,
                   Ease::out_bounce, Ease::in_out_circ}) {
        SCOPED_TRACE(EnumNames<Ease>::names[size_t(e)]);
        EXPECT_GE(lowest(e), 0.f);
        EXPECT_LE(highest(e), 1 + 1e-6f);
    }
}

TEST(Ease, NamesFollowTheEnumeration) {
    EXPECT_EQ(std::string(EnumNames<Ease>::names[size_t(Ease::out_back)]), "out_back");
    EXPECT_EQ(std::string(EnumNames<Ease>::names[size_t(Ease::in_out_bounce)]), "in_out_bounce");
}

}  // namespace
}  // namespace bi::test
