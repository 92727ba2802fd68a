// Timed sequences: when they run and resume, their waits under time scales 1, 0.5 and 0, nesting,
// stopping, starting by name and failures.

#include "tests/platform/core/CoreTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A probe with sequences; each step of a sequence is written to the journal like a hook.
struct Runner : Probe {
    bool flag = false;
    int caught = 0;

    Sequence Seconds(double s) {
        note("begin");
        co_await wait_seconds(s);
        note("end");
    }
    Sequence Unscaled(double s) {
        note("begin");
        co_await wait_unscaled_seconds(s);
        note("end");
    }
    // Writes n steps, the first at the start and the others a frame apart, then the end one frame
    // after the last step. Frames(2) gives a step at once, a step in frame 1 and the end in frame
    // 2.
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            note("step");
            co_await next_frame();
        }
        note("end");
    }
    Sequence UntilFlag() {
        // The condition reads flag through this, so the component has to outlive the wait.
        co_await wait_until([this] { return flag; });
        note("end");
    }
    Sequence Inner(bool fail) {
        note("inner");
        co_await next_frame();
        if (fail) throw std::runtime_error("inner broke");
        co_await next_frame();
        note("inner-end");
    }
    Sequence Outer(bool fail) {
        note("outer");
        // An exception thrown in Inner comes out of this co_await, so "outer-end" is written only
        // when Inner finishes normally.
        co_await Inner(fail);
        note("outer-end");
    }
    Sequence Catching() {
        try {
            co_await Inner(true);
        } catch (const std::runtime_error&) {
            ++caught;
        }
        // Placed after the handler because C++ does not allow co_await inside a catch block. It
        // also shows that the sequence can still wait after a caught failure.
        co_await next_frame();
        note("end");
    }
    Sequence Failing() {
        co_await next_frame();
        throw std::runtime_error("boom");
    }
    Sequence Forever() {
        for (;;) {
            note("tick");
            co_await next_frame();
        }
    }
    Sequence Stuck() {
        // The exception comes from the condition and not from the sequence's own body, and must
        // end the sequence all the same.
        co_await wait_until([]() -> bool { throw std::runtime_error("bad condition"); });
        note("end");
    }

    static void reflect(TypeBuilder<Runner>& t) {
        t.inherit<Probe>();
        // Only sequences named here can be started by a string; the others are started by calling
        // the method and passing its result.
        t.sequence("Forever", &Runner::Forever);
    }
};

class Sequences : public CoreTest {
protected:
    Sequences() : runner(make_runner()) {
        engine.time().set_fixed_delta(100);  // keeps fixed steps out of the journal
        engine.step(0.01f);
        // Throws away the lines written while the runner wakes, so each test starts with an empty
        // journal.
        take();
    }
    Runner& make_runner() {
        // Registration comes before the component is made. The engine and scene belong to the base
        // fixture, which is already built when the initialiser list calls this.
        engine.registry().add<Runner>("Runner");
        return scene().create("A").add_component<Runner>();
    }
    // Steps until `line` appears (at most `limit` frames); the number of frames it took, or -1.
    int frames_until(const std::string& line, int limit, float dt = 0.1f) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.step(dt);
            // Empties the journal every frame, so lines from the frames passed over are lost to
            // the caller. Anything left from before counts as frame 1, which is why callers take
            // first.
            const auto lines = take();
            if (std::find(lines.begin(), lines.end(), line) != lines.end()) return frame;
        }
        return -1;
    }
    Runner& runner;
};

TEST_F(Sequences, RunsAtOnceUpToTheFirstWaitAndResumesAfterTheFrameUpdates) {
    runner.start_sequence(runner.Frames(2));
    EXPECT_THAT(take(), ElementsAre("A.step"));
    engine.step(0.01f);
    // Fixes the place of sequences within a frame: after the frame hook and before the late one.
    EXPECT_THAT(take(), ElementsAre("A.frame", "A.step", "A.late"));
    engine.step(0.01f);
    EXPECT_THAT(take(), ElementsAre("A.frame", "A.end", "A.late"));
    EXPECT_EQ(scene().scheduler().sequence_count(), 0u);
}

TEST_F(Sequences, WaitsCountTheirKindOfTime) {
    struct Case {
        bool unscaled;
        float scale;
        int frames;  // at 0.1 s a frame for a one-second wait; -1: never
    } cases[] = {{false, 1, 10}, {false, 0.5f, 20}, {false, 0, -1},
                 {true, 1, 10},  {true, 0.5f, 10},  {true, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.unscaled ? "unscaled" : "scaled") << " at scale " << c.scale);
        engine.time().set_time_scale(c.scale);
        const SequenceHandle h =
            runner.start_sequence(c.unscaled ? runner.Unscaled(1) : runner.Seconds(1));
        EXPECT_THAT(take(), ElementsAre("A.begin"));
        // At scale 0.5 a frame adds 0.05 scaled seconds, so one second takes 20 frames; unscaled
        // waits take 10 at any scale. The limit of 40 leaves room to tell a late end from none.
        EXPECT_EQ(frames_until("A.end", 40), c.frames);
        // The scaled wait at scale 0 is still pending here. Left running, it would go on once the
        // scale rises and write its "A.end" into a later case.
        runner.stop_sequence(h);
    }
}

TEST_F(Sequences, NextFrameAndWaitUntil) {
    engine.time().set_time_scale(0);  // frames go on while the game stands still
    runner.start_sequence(runner.Frames(3));
    runner.start_sequence(runner.UntilFlag());
    take();
    EXPECT_EQ(frames_until("A.end", 10), 3);
    engine.run_frames(5, 0.1f);
    EXPECT_THAT(take("end"), IsEmpty());
    runner.flag = true;
    EXPECT_EQ(frames_until("A.end", 1), 1);
}

TEST_F(Sequences, AwaitedSequenceRunsToItsEndFirst) {
    runner.start_sequence(runner.Outer(false));
    EXPECT_THAT(take(), ElementsAre("A.outer", "A.inner"));
    engine.run_frames(2, 0.1f);
    // Frame 1 only passes Inner's first wait, which writes nothing. In frame 2 Inner ends and
    // Outer goes on at once, without waiting for another frame.
    EXPECT_THAT(take(), ElementsAre("A.frame", "A.late", "A.frame", "A.inner-end", "A.outer-end",
                                    "A.late"));
}

TEST_F(Sequences, FailureIsLoggedAndEndsOnlyThatSequence) {
    runner.start_sequence(runner.Failing());
    runner.start_sequence(runner.Outer(true));
    runner.start_sequence(runner.Catching());
    runner.start_sequence(runner.Stuck());
    runner.start_sequence(runner.Forever());
    take();
    engine.run_frames(4, 0.1f);
    const auto lines = take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.outer-end"),
              0);  // the failure ends the outer one too
    // The tick written at the start was taken above, so these four are one for each frame: the
    // failures beside it cost Forever nothing.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.tick"), 4);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A.end"),
              1);  // the one that caught it goes on
    EXPECT_EQ(runner.caught, 1);
    EXPECT_TRUE(engine.log().contains("Runner on 'A' failed in a sequence: boom"));
    EXPECT_TRUE(engine.log().contains("Runner on 'A' failed in a sequence: inner broke"));
    EXPECT_EQ(engine.log().count(LogLevel::error),
              3u);  // boom, inner broke, bad condition: once each
    EXPECT_EQ(scene().scheduler().sequence_count(), 1u);
}

TEST_F(Sequences, StoppedByHandleDeactivationAndDestroy) {
    GameObject& child = scene().create("B", &runner.game_object());
    Runner& other = child.add_component<Runner>();
    engine.step(0.1f);
    const SequenceHandle a = runner.start_sequence(runner.Forever());
    const SequenceHandle b = runner.start_sequence(runner.Forever());
    other.start_sequence(other.Forever());
    EXPECT_TRUE(scene().scheduler().running(a));
    runner.stop_sequence(a);
    EXPECT_FALSE(scene().scheduler().running(a));
    EXPECT_TRUE(scene().scheduler().running(b));
    take();
    engine.step(0.1f);
    // One tick comes from b, as a was stopped, and one from the child's sequence.
    EXPECT_THAT(take("tick"), ElementsAre("A", "B"));

    other.set_enabled(false);  // a disabled component's sequences go on
    engine.step(0.1f);
    EXPECT_THAT(take("tick"), ElementsAre("A", "B"));

    runner.game_object().set_active(false);  // the parent stops the child's too
    EXPECT_EQ(scene().scheduler().sequence_count(), 0u);
    // Activating the object again does not bring back the sequences that its deactivation ended;
    // they would have to be started anew.
    runner.game_object().set_active(true);
    engine.step(0.1f);
    EXPECT_THAT(take("tick"), IsEmpty());

    child.set_active(false);
    EXPECT_FALSE(other.start_sequence(other.Forever()));  // refused on an inactive object
    EXPECT_TRUE(engine.log().contains("the object is inactive"));
    take();

    runner.start_sequence(runner.Forever());
    runner.start_sequence(runner.Outer(false));
    scene().destroy(runner.game_object());
    engine.step(0.1f);
    engine.step(0.1f);
    EXPECT_THAT(take("tick"), ElementsAre("A", "A"));  // at the start and in the last frame
    EXPECT_EQ(scene().scheduler().sequence_count(), 0u);
}

TEST_F(Sequences, StartedByRegisteredName) {
    EXPECT_TRUE(runner.start_sequence("Forever"));
    EXPECT_THAT(take(), ElementsAre("A.tick"));
    // An unknown name gives a handle that tests false and a log message, not an exception.
    EXPECT_FALSE(runner.start_sequence("Nothing"));
    EXPECT_TRUE(engine.log().contains("Runner on 'A' has no sequence named 'Nothing'"));
    runner.stop_all_sequences();
    EXPECT_EQ(scene().scheduler().sequence_count(), 0u);
}

TEST_F(Sequences, SequenceMayStopOrDeactivateItsOwnObject) {
    struct SelfStopper : Component {
        int steps = 0;
        Sequence Run() {
            ++steps;
            co_await next_frame();
            ++steps;
            // This stops the object's sequences while one of them is running, so its coroutine
            // frame has to last until it next suspends.
            game_object().set_active(false);
            ++steps;  // runs on to its next wait, and is not resumed after that
            co_await next_frame();
            ++steps;
        }
    };
    SelfStopper& s = scene().create("S").add_component<SelfStopper>();
    s.start_sequence(s.Run());
    engine.run_frames(3, 0.1f);
    // One step at the start and two in the first frame; the fourth would need a resume that must
    // not come.
    EXPECT_EQ(s.steps, 3);
    EXPECT_EQ(scene().scheduler().sequence_count(), 0u);
}

}  // namespace
}  // namespace bi::test
