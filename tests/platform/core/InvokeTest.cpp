// Delayed calls of registered methods by name: delays and repeat rates in scaled time,
// cancelling, and the calls that deactivation and destruction stop.

#include "tests/platform/core/CoreTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Schedules calls by name on a probe, steps the engine in frames of 0.1 s and reads from the
// journal the frames in which the calls arrived. The fixture brings one probe on object "A" past
// its first frame, so creation and play lines do not mix with what a test expects. `ping_frames`
// both advances time and empties the journal, so every use of it counts frames from 1 again.
class DelayedCalls : public CoreTest {
protected:
    DelayedCalls() : probe(scene().create("A").add_component<Probe>()) {
        // A fixed step of 100 s is far longer than any test here runs, which keeps "fixed" lines
        // out of the journal.
        engine.time().set_fixed_delta(100);
        engine.step(0.01f);
        take();
    }
    // The frames (counted from 1) in which Ping was called, over `frames` frames of 0.1 s.
    std::vector<int> ping_frames(int frames) {
        // Two calls in the same frame would list that frame twice; other journal lines are
        // dropped.
        std::vector<int> out;
        for (int frame = 1; frame <= frames; ++frame) {
            engine.step(0.1f);
            for (const auto& line : take())
                if (line == "A.Ping") out.push_back(frame);
        }
        return out;
    }
    Probe& probe;
};

// A call fires in the first frame where the scaled time since scheduling reaches its delay. At
// scale 0.5 a frame counts 0.05 s, so a delay of 0.2 falls in frame 4 and the repeat at 0.5 in
// frame 10; the next, at 0.8, would be frame 16, past the 12 observed. A zero delay still waits
// for the next frame.
TEST_F(DelayedCalls, DelaysAndRatesCountScaledTime) {
    struct Case {
        float scale;
        float delay, rate;  // rate 0: once
        std::vector<int> frames;
    } cases[] = {
        {1, 0.5f, 0, {5}},   {0.5f, 0.5f, 0, {10}},          {0, 0.5f, 0, {}},
        {1, 0, 0, {1}},      {1, 0.2f, 0.3f, {2, 5, 8, 11}}, {0.5f, 0.2f, 0.3f, {4, 10}},
        {0, 0.2f, 0.3f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << " delay " << c.delay << " rate " << c.rate);
        engine.time().set_time_scale(c.scale);
        if (c.rate > 0)
            probe.invoke_repeating("Ping", c.delay, c.rate);
        else
            probe.invoke("Ping", c.delay);
        EXPECT_TRUE(probe.is_invoking("Ping"));
        EXPECT_EQ(ping_frames(12), c.frames);
        // A one-time call is forgotten once made, so what remains pending is a repeating call or
        // one that scale 0 kept from coming due.
        EXPECT_EQ(probe.is_invoking("Ping"), c.rate > 0 || c.frames.empty());
        // The cases share one probe, so a call left pending would show up in the next case.
        probe.cancel_invoke();
        EXPECT_FALSE(probe.is_invoking("Ping"));
    }
}

TEST_F(DelayedCalls, CancelByNameOrAll) {
    struct Two : Probe {
        void Pong() { note("Pong"); }
        // Inheriting the reflection of `Probe` is what lets "Ping" be called by name on this type
        // too.
        static void reflect(TypeBuilder<Two>& t) { t.inherit<Probe>().method("Pong", &Two::Pong); }
    };
    engine.registry().add<Two>("Two");
    Two& two = scene().create("B").add_component<Two>();
    two.invoke_repeating("Ping", 0.1f, 0.1f);
    two.invoke_repeating("Pong", 0.1f, 0.1f);
    take();
    engine.step(0.1f);
    // "A" began play in the fixture, so only "B" does here. Delayed calls run after every frame
    // hook and before the late hooks, and these two, due together, run in the order they were
    // scheduled.
    EXPECT_THAT(take(), ElementsAre("B.play", "A.frame", "B.frame", "B.Ping", "B.Pong", "A.late",
                                    "B.late"));
    two.cancel_invoke("Ping");
    EXPECT_FALSE(two.is_invoking("Ping"));
    EXPECT_TRUE(two.is_invoking("Pong"));
    engine.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("A.frame", "B.frame", "B.Pong", "A.late", "B.late"));
    two.cancel_invoke();
    EXPECT_FALSE(two.is_invoking("Pong"));
    engine.step(0.1f);
    EXPECT_THAT(take(), ElementsAre("A.frame", "B.frame", "A.late", "B.late"));
}

TEST_F(DelayedCalls, StoppedByDeactivationAndDestroy) {
    probe.invoke_repeating("Ping", 0.1f, 0.1f);
    probe.set_enabled(false);  // a disabled component's calls go on
    EXPECT_EQ(ping_frames(2), (std::vector<int>{1, 2}));
    probe.game_object().set_active(false);
    EXPECT_FALSE(probe.is_invoking("Ping"));
    probe.invoke("Ping", 0.1f);  // refused on an inactive object
    EXPECT_FALSE(probe.is_invoking("Ping"));
    EXPECT_TRUE(
        engine.log().contains("Cannot call 'Ping' of Probe on 'A' later: the object is inactive"));
    probe.game_object().set_active(true);
    // Deactivation cancelled the repeating call for good; activating the object again does not
    // bring it back.
    EXPECT_THAT(ping_frames(3), IsEmpty());

    probe.invoke("Ping", 0.05f);
    // Due in the second frame, by which time the object is gone, so only the 0.05 s call is made.
    // `probe` must not be used after that first frame.
    probe.invoke("Ping", 0.15f);
    scene().destroy(probe.game_object());
    EXPECT_THAT(ping_frames(3), ElementsAre(1));  // the frame it is destroyed in still calls
    EXPECT_EQ(scene().object_count(), 0u);
}

TEST_F(DelayedCalls, UnknownMethodIsRefusedWithALine) {
    probe.invoke("Nothing", 0.1f);
    EXPECT_FALSE(probe.is_invoking("Nothing"));
    EXPECT_TRUE(engine.log().contains("Probe has no method named 'Nothing'"));
    probe.invoke_repeating("Ping", 0.1f, 0);
    EXPECT_TRUE(engine.log().contains("repeat rate"));
    // The zero rate is reported, but the call is still made once after its delay.
    EXPECT_EQ(ping_frames(3), (std::vector<int>{1}));
}

TEST_F(DelayedCalls, FailingCallIsLoggedAndRepeats) {
    probe.throw_in = "Ping";
    probe.invoke_repeating("Ping", 0.1f, 0.1f);
    // The probe writes its line before it throws, so failed calls are counted; the failure does
    // not end the repetition.
    EXPECT_EQ(ping_frames(3), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(engine.log().contains("Probe on 'A' failed in Ping: probe failure"));
}

}  // namespace
}  // namespace bi::test
