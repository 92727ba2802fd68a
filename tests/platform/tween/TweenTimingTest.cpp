// Tween timing: time scale and unscaled tweens, delays, loops at their boundaries, completion,
// kill, restart, pause, ids and the default ease.

#include "tests/platform/tween/TweenFixture.h"

namespace bi::test {
namespace {

using TweenTiming = TweenTest;

// `run` counts unscaled time, so a pass lasts the same even at scale 0. At scale 0.5 the scaled
// tween reads 0.25 after 0.5 s and 0.5 after 1 s, while the unscaled one is finished by then.
TEST_F(TweenTiming, ScaledTweensFollowTheTimeScaleUnscaledOnesDoNot) {
    for (float scale : {1.f, 0.5f, 0.f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        GameObject& scaled = object("Scaled");
        GameObject& unscaled = object("Unscaled");
        linear_scale(scaled);
        linear_scale(unscaled).unscaled();
        engine.time().set_time_scale(scale);
        run(0.5);
        EXPECT_FLOAT_EQ(x(scaled), 0.5f * scale);
        EXPECT_FLOAT_EQ(x(unscaled), 0.5f);
        run(0.5);
        EXPECT_FLOAT_EQ(x(scaled), scale);
        EXPECT_FLOAT_EQ(x(unscaled), 1.f);
        engine.time().set_time_scale(1);
    }
}

// 1/60 has no exact binary form, so sixty of them may add up to slightly less or more than 1 s.
// The sixtieth frame must still count as the end, neither one early nor one late, and land on the
// end value exactly.
TEST_F(TweenTiming, EndsExactlyOnTimeWithFrameDeltasThatDoNotAddUpExactly) {
    GameObject& o = object();
    int completed = 0;
    linear_scale(o, 2, 1).on_complete([&] { ++completed; });
    engine.run_frames(59, 1 / 60.f);
    EXPECT_EQ(completed, 0);
    engine.step(1 / 60.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(x(o), 2.f);
}

TEST_F(TweenTiming, DelayWaitsAndTheStartIsTakenWhenItEnds) {
    GameObject& o = object();
    linear_scale(o, 1, 1).delay(0.5f);
    run(0.25);
    o.transform().set_local_scale(glm::vec3(0.5f));  // moved during the delay
    run(0.25);
    EXPECT_FLOAT_EQ(x(o), 0.5f);  // the delay is just over: the tween starts from here
    run(0.5);
    // Half way from 0.5 to 1. A start captured when the tween was made would be 0 and give 0.5
    // here.
    EXPECT_FLOAT_EQ(x(o), 0.75f);
    run(0.5);
    EXPECT_FLOAT_EQ(x(o), 1.f);
}

TEST_F(TweenTiming, DelayLeftoverCountsTowardsTheTween) {
    GameObject& o = object();
    linear_scale(o, 1, 1).delay(0.125f);
    engine.step(0.25f);  // 0.125 s of delay and 0.125 s of tween in one frame
    EXPECT_FLOAT_EQ(x(o), 0.125f);
}

TEST_F(TweenTiming, LoopsAtTheirBoundaries) {
    // Three plays of a linear 0 -> 1 over 1 s, read every half second until well after the end.
    struct Case {
        LoopType type;
        // A boundary belongs to the play that follows it, so restart reads 0 at 1 s and 2 s. At 3
        // s no play follows, and the value stays at the end, 1. Incremental starts each play where
        // the last one ended, so it climbs to 3.
        std::vector<float> values;  // at 0.5, 1, 1.5, ... 4 s
    } cases[] = {
        {LoopType::restart, {0.5f, 0, 0.5f, 0, 0.5f, 1, 1, 1}},
        {LoopType::yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1, 1}},
        {LoopType::incremental, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumNames<LoopType>::names[size_t(c.type)]);
        GameObject& o = object();
        int completed = 0;
        linear_scale(o).loops(3, c.type).on_complete([&] { ++completed; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            run(0.5);
            EXPECT_FLOAT_EQ(x(o), c.values[i]) << "at " << 0.5 * double(i + 1) << " s";
            // Index 5 is read at 0.5 * 6 = 3 s, the end of the third play. The two later readings
            // check that neither the value nor the count changes any more.
            EXPECT_EQ(completed, i >= 5 ? 1 : 0) << "at " << 0.5 * double(i + 1) << " s";
        }
    }
}

// The way back must retrace the same curve. At 1.5 s the mirrored time is 0.5, which in_quad maps
// to 0.25. Easing the return as a fresh in_quad from 1 down to 0 would give 1 - 0.25 = 0.75.
TEST_F(TweenTiming, YoyoRunsTheEaseBackwards) {
    GameObject& o = object();
    linear_scale(o).ease(Ease::in_quad).loops(2, LoopType::yoyo);
    run(0.5);
    EXPECT_FLOAT_EQ(x(o), 0.25f);
    run(1.0);  // half way back: the same place, time mirrored
    EXPECT_FLOAT_EQ(x(o), 0.25f);
    run(0.5);
    EXPECT_EQ(x(o), 0.f);  // two plays of a yoyo end where they began
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
    GameObject& o = object();
    bool completed = false;
    Tween t = linear_scale(o).loops(-1, LoopType::yoyo).on_complete([&] { completed = true; });
    // After 100 whole plays, an even number, the yoyo is on a forward play again, 0.25 s into it.
    run(100.25);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.valid());
    EXPECT_FLOAT_EQ(x(o), 0.25f);
}

TEST_F(TweenTiming, CompletionRunsOnceAndTheHandleEmpties) {
    GameObject& o = object();
    int completed = 0;
    Tween t = linear_scale(o).on_complete([&] { ++completed; });
    // Seven of the eight frames the tween needs, so it is still alive here and ends in the next
    // one.
    run(0.875);
    EXPECT_TRUE(t.valid());
    run(5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(tweens.count(), 0u);
    // An empty handle takes every call and does nothing.
    t.restart();
    t.kill(true);
    t.ease(Ease::linear).loops(3).pause();
    run(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(x(o), 1.f);
    EXPECT_FALSE(Tween().valid());
}

// Completing a kill must give the value that all the loops would have led to, not just the end of
// the current play: three incremental plays end at 3, and two yoyo plays at 0.
TEST_F(TweenTiming, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        int loops;
        LoopType type;
        float value;  // after the kill at 0.5 s
        int completions;
    } cases[] = {
        {false, 1, LoopType::restart, 0.5f, 0},
        {true, 1, LoopType::restart, 1, 1},
        {true, 2, LoopType::yoyo, 0, 1},  // the end of a there-and-back is the start
        {true, 3, LoopType::incremental, 3, 1},
        {true, -1, LoopType::restart, 1, 1},  // endless: the end of the loop it is in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "complete " << c.complete << " loops " << c.loops);
        GameObject& o = object();
        int completed = 0;
        Tween t = linear_scale(o).loops(c.loops, c.type).on_complete([&] { ++completed; });
        run(0.5);
        t.kill(c.complete);
        EXPECT_FALSE(t.valid());
        EXPECT_FLOAT_EQ(x(o), c.value);
        EXPECT_EQ(completed, c.completions);
        // Runs well past the natural end to show that nothing still moves the object or calls back
        // a second time.
        run(2);
        EXPECT_FLOAT_EQ(x(o), c.value);
        EXPECT_EQ(completed, c.completions);
    }
}

// No frame has run, so the delay is not over and the start has not been captured yet. Completing
// must read it first: 3 + 1 = 4, where an unread start of 0 would give 1.
TEST_F(TweenTiming, KillCompletingADelayedTweenStillReadsItsStart) {
    GameObject& o = object();
    o.transform().set_local_scale(glm::vec3(3));
    Tween t = tweens.scale_to(&o, glm::vec3(1), 1).delay(1).relative();
    t.kill(true);
    EXPECT_FLOAT_EQ(x(o), 4.f);
}

// The first play is half done after 0.5 s of delay and 0.5 s of tween. Restarting puts the value
// back at once, without waiting for a frame, and the full 1.5 s then passes again before the
// single completion.
TEST_F(TweenTiming, RestartGoesBackToTheStartAndWaitsTheDelayAgain) {
    GameObject& o = object();
    int completed = 0;
    Tween t = linear_scale(o).delay(0.5f).on_complete([&] { ++completed; });
    run(1);
    EXPECT_FLOAT_EQ(x(o), 0.5f);
    t.restart();
    EXPECT_EQ(x(o), 0.f);
    run(0.5);
    EXPECT_EQ(x(o), 0.f);  // the delay again, at the start captured the first time
    run(0.5);
    EXPECT_FLOAT_EQ(x(o), 0.5f);
    run(0.5);
    EXPECT_EQ(completed, 1);
}

// The 5 s spent paused must not count: the tween goes on from 0.25 and reads 0.5 after another
// quarter of a second.
TEST_F(TweenTiming, PausedTweensStandStill) {
    GameObject& o = object();
    Tween t = linear_scale(o);
    run(0.25);
    t.pause();
    EXPECT_FALSE(t.is_playing());
    run(5);
    EXPECT_FLOAT_EQ(x(o), 0.25f);
    EXPECT_TRUE(t.valid());
    t.play();
    run(0.25);
    EXPECT_FLOAT_EQ(x(o), 0.5f);
}

// Acts on groups of tweens by id, and on `d` by none of the calls. `d` must therefore run on
// undisturbed and be the one tween left at the end.
TEST_F(TweenTiming, IdsReachEveryTweenCarryingThem) {
    GameObject& a = object("A");
    GameObject& b = object("B");
    GameObject& c = object("C");
    GameObject& d = object("D");
    linear_scale(a).id("pulse");
    linear_scale(b).id("pulse");
    linear_scale(c).id(7);
    linear_scale(d).id("7");  // text and numbers are different ids
    run(0.5);
    tweens.restart_all("pulse");
    EXPECT_EQ(x(a), 0.f);
    EXPECT_EQ(x(b), 0.f);
    EXPECT_FLOAT_EQ(x(c), 0.5f);
    tweens.kill_all(7, true);
    EXPECT_EQ(x(c), 1.f);
    EXPECT_FLOAT_EQ(x(d), 0.5f);
    tweens.kill_all("pulse");
    tweens.kill_all(TweenId{});  // an empty id reaches nothing
    EXPECT_EQ(tweens.count(), 1u);
    run(0.25);
    EXPECT_EQ(x(a), 0.f);
    EXPECT_FLOAT_EQ(x(d), 0.75f);
}

// Calls `scale_to` directly because `linear_scale` sets an ease of its own. The default is taken
// when a tween is made, so `a` keeps out_quad, 1 - 0.5² = 0.75, and only `b` gets in_quad, 0.5² =
// 0.25.
TEST_F(TweenTiming, DefaultEaseIsOutQuadAndCanBeChanged) {
    GameObject& a = object("A");
    GameObject& b = object("B");
    a.transform().set_local_scale(glm::vec3(0));
    b.transform().set_local_scale(glm::vec3(0));
    tweens.scale_to(&a, glm::vec3(1), 1);
    tweens.set_default_ease(Ease::in_quad);
    tweens.scale_to(&b, glm::vec3(1), 1);
    run(0.5);
    EXPECT_FLOAT_EQ(x(a), 0.75f);
    EXPECT_FLOAT_EQ(x(b), 0.25f);
}

TEST_F(TweenTiming, ZeroDurationEndsAtTheFirstFrameAndBadTimesAreLogged) {
    GameObject& o = object();
    int completed = 0;
    linear_scale(o, 2, 0).on_complete([&] { ++completed; });
    engine.step(0.125f);
    EXPECT_EQ(x(o), 2.f);
    EXPECT_EQ(completed, 1);

    // The helper puts the scale back to 0, so the 1 read below comes from this tween. Both bad
    // times are logged as the tween is set up, before any frame, and both then act as 0: a single
    // step is enough to finish.
    linear_scale(o, 1, -1).delay(-2);
    EXPECT_TRUE(engine.log().contains("tween scale_to on 'Thing': duration -1"));
    EXPECT_TRUE(engine.log().contains("tween scale_to on 'Thing': delay -2"));
    engine.step(0.125f);
    EXPECT_EQ(x(o), 1.f);
}

}  // namespace
}  // namespace bi::test
