// Frame time: scaled and unscaled deltas, time scale, real time, fixed steps from the scaled
// accumulator, and the headless runners.

#include <cmath>

#include "tests/platform/core/CoreTest.h"

namespace bi::test {
namespace {

using FrameTime = CoreTest;

TEST_F(FrameTime, ScaledAndUnscaledDeltas) {
    const Time& t = engine.time();
    engine.time().set_time_scale(0.5f);
    engine.step(0.1f);
    EXPECT_FLOAT_EQ(t.delta(), 0.05f);
    EXPECT_FLOAT_EQ(t.unscaled_delta(), 0.1f);
    EXPECT_NEAR(t.time(), 0.05, 1e-7);
    EXPECT_NEAR(t.unscaled_time(), 0.1, 1e-7);
    engine.time().set_time_scale(0);
    // At scale 0 only the unscaled clocks advance: 0.1 s from the first step plus 4 frames of 0.1
    // s make 0.5 s of real time over 5 frames.
    engine.run_frames(4, 0.1f);
    EXPECT_EQ(t.delta(), 0.f);
    EXPECT_NEAR(t.time(), 0.05, 1e-7);  // stands still
    EXPECT_NEAR(t.realtime_since_startup(), 0.5, 1e-6);
    EXPECT_EQ(t.frame_count(), 5u);
    engine.time().set_time_scale(-2);
    EXPECT_EQ(t.time_scale(), 0.f);
    engine.time().set_time_scale(1);
    engine.step(5.f);  // a stall is clamped
    EXPECT_FLOAT_EQ(t.unscaled_delta(), Time::max_delta);
    engine.step(-1.f);
    EXPECT_EQ(t.unscaled_delta(), 0.f);
    const double before = t.time();
    // Comparisons with NaN are false, so a careless clamp would let it through, and one NaN added
    // to the running time would spoil it for good. It has to count as zero.
    engine.step(std::nanf(""));
    EXPECT_EQ(t.unscaled_delta(), 0.f);
    EXPECT_EQ(t.time(), before);
}

// Counts fixed steps and checks what time says inside them.
struct Stepper : Component {
    int steps = 0;
    bool consistent = true;
    void on_fixed_frame() override {
        ++steps;
        // Once false it stays false, so a single bad step among many is still seen after the run.
        consistent = consistent && time().in_fixed_step() && time().delta() == time().fixed_delta();
    }
    const Time& time() const { return engine().time(); }
};

// A fixed step lasts 0.02 s here, and a remainder shorter than that yields no step. Ten frames of
// 0.05 s at scale 0.5 make 0.25 s, hence 12 steps with 0.01 s left over; seven frames of 0.01 s
// make 3 steps.
TEST(FixedSteps, FollowScaledTime) {
    struct Case {
        float dt, scale;
        int frames, steps;
    } cases[] = {
        {0.05f, 1, 10, 25},    {0.05f, 0.5f, 10, 12}, {0.05f, 0, 10, 0}, {0.02f, 1, 50, 50},
        {1 / 60.f, 1, 60, 50}, {0.01f, 1, 7, 3},      {1.f, 1, 2, 33},  // clamped to a third of a
                                                                        // second per frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.scale);
        Engine e(EngineOptions{.echo_log = false});
        Stepper& s = e.scene().create("Stepper").add_component<Stepper>();
        // A zero-length step starts play without adding any time to the count.
        e.step(0);  // play begins
        e.time().set_time_scale(c.scale);
        e.run_frames(c.frames, c.dt);
        EXPECT_EQ(s.steps, c.steps);
        EXPECT_TRUE(s.consistent);
        EXPECT_FALSE(e.time().in_fixed_step());
    }
}

// A partial frame rounds up: 1.0 s at 0.3 s needs 4 frames, as 3 cover only 0.9 s. Float error
// must not add one, though: 0.02f is slightly less than 0.02, so 50 frames fall a hair short of
// 1.0 s and still suffice.
TEST(HeadlessRun, RunForTakesWholeFrames) {
    struct Case {
        double seconds;
        float dt;
        uint64_t frames;
    } cases[] = {
        {1.0, 0.02f, 50}, {1.0, 0.1f, 10}, {0.5, 1 / 60.f, 30}, {1.0, 0.3f, 4}, {0.0, 0.1f, 0}};
    for (const auto& c : cases) {
        Engine e(EngineOptions{.echo_log = false});
        e.run_for(c.seconds, c.dt);
        EXPECT_EQ(e.time().frame_count(), c.frames) << c.seconds << " s at " << c.dt;
    }
    Engine e(EngineOptions{.echo_log = false});
    e.run_for(1.0, 0);  // no time passes: refused rather than looping for ever
    EXPECT_EQ(e.time().frame_count(), 0u);
    EXPECT_TRUE(e.log().contains("run_for"));
}

struct ThrowingSystem : EngineSystem {
    int frames = 0;
    void after_frame_update(Engine&) override {
        // Counted before the throw, so the test can tell that the second frame called the system
        // again.
        ++frames;
        throw std::runtime_error("out of paint");
    }
};

TEST(HeadlessRun, AThrowingSystemIsLoggedAndTheFrameGoesOn) {
    Engine engine(EngineOptions{.echo_log = false});
    auto& system = engine.add_system<ThrowingSystem>();
    engine.run_frames(2, 1 / 60.f);
    EXPECT_EQ(system.frames, 2);
    EXPECT_EQ(engine.time().frame_count(), 2u);
    EXPECT_TRUE(engine.log().contains("failed in system after_frame_update: out of paint"));
}

}  // namespace
}  // namespace bi::test
