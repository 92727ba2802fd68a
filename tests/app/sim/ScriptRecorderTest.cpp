// Recordings: each frame's input becomes one command of one frame, drags are kept at their
// turning points, and a recording played back through the runner is recorded again as the very
// same script.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/sim/Script.h"
#include "app/sim/ScriptRecorder.h"
#include "app/sim/ScriptRunner.h"
#include "app/sim/StateProbe.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace bi {
namespace {

// 60 frames a second, so the waits expected below are frame counts divided by 60 and written with
// up to four decimals: 10 frames are 0.1667.
constexpr float step = 1.f / 60;

// An engine with its input and a recorder that watches it. `engine` has to be declared before
// `input`, which is created from it.
struct Recorded {
    Engine engine{{.echo_log = false}};
    Input& input = install_input(engine);
    // These run settings come back as the head of the script: the seed, the step, the ads mode,
    // dev-keys and one set-key line for the stored value.
    ScriptRecorder recorder{
        {7, step, "no-fill", true, {{"CurrentLevel", PrefType::int_value, "3"}}}};

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The frame is stepped first and observed afterwards. The replay below keeps the same
            // order, so that both recordings see the input at the same point of a frame.
            engine.step(step);
            recorder.observe_frame(input);
        }
    }
    // The two members of this state become the expect lines that close the script.
    std::string script() const {
        return recorder.script(nlohmann::json{{"screen", "Start"}, {"wallet", 40}});
    }
};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Plays a session by hand, checks the script it yields piece by piece, then runs that script on a
// second engine whose recorder has to produce the same text.
TEST(ScriptRecorder, WritesEachFramesInputAsOneCommandAndReplaysToTheSameRecording) {
    Recorded first;
    Input& in = first.input;
    first.frames(30);
    in.press_pointer({100, 100});
    first.frames();
    // Ten moves along one line become a single drag-to, ending at (200, 150) over 10/60 = 0.1667
    // s. The five moves of the next leg go straight up to (200, 250) in 5/60 = 0.0833 s.
    for (int i = 1; i <= 10; ++i) {  // a straight drag...
        in.move_pointer({100.f + 10 * i, 100.f + 5 * i});
        first.frames();
    }
    for (int i = 1; i <= 5; ++i) {  // ...a turn...
        in.move_pointer({200.f, 150.f + 20 * i});
        first.frames();
    }
    first.frames(12);  // ...held still...
    in.move_pointer({230, 260});
    in.release_pointer();  // ...let go a little further on, in one frame
    first.frames(20);
    in.press_pointer({300, 400});
    in.release_pointer();  // a click between two frames
    first.frames();
    in.press_key(Key::space);
    first.frames();
    in.release_key(Key::space);
    first.frames();
    // Of the five held frames the first is key-down itself, and the other four are the wait of
    // 4/60 = 0.0667. Likewise key-up takes one of the last ten frames and leaves 9/60 = 0.15.
    in.press_key(Key::w);  // held across frames
    first.frames(5);
    in.release_key(Key::w);
    first.frames(10);

    const std::string text = first.script();
    // Compares positions: the first "seed" in the text must be the one followed directly by the
    // step line.
    EXPECT_EQ(text.find("seed 7\nstep "), text.find("seed"));
    EXPECT_NE(text.find("\nads \"no-fill\"\ndev-keys on\nset-key \"CurrentLevel\" int \"3\"\nwait "
                        "0.5\npress 100 100\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\ndrag-to 200 150 over 0.1667\ndrag-to 200 250 over 0.0833\nwait "
                        "0.2\nrelease 230 260\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("\nclick 300 400\nkey space\nkey-down w\nwait 0.0667\nkey-up w\nwait 0.15\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\nexpect state.screen == \"Start\"\nexpect state.wallet == 40\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(count(text, "drag-to"), 2u);

    ScriptFailure failure;
    const auto script = Script::parse(text, failure);
    ASSERT_TRUE(script) << failure.line << ": " << failure.reason;
    ASSERT_EQ(script->seed(), 7u);
    ASSERT_EQ(script->ads(), "no-fill");
    Recorded again;
    StateProbe probes;
    std::ostringstream dumps;
    ScriptRunner runner(again.engine, probes, *script->step(), dumps);
    // Each frame of the runner steps the second engine and is observed by the second recorder;
    // returning true lets the script go on.
    runner.set_frame([&](float s, std::string&) {
        again.engine.step(s);
        again.recorder.observe_frame(again.input);
        return true;
    });
    // The replay stops at the expectations, which these probes cannot answer.
    const auto stop = runner.run(*script);
    ASSERT_TRUE(stop);
    // Script lines count from 1, so the first expectation's line is the number of line breaks
    // before it plus one.
    EXPECT_EQ(stop->line, int(count(text.substr(0, text.find("expect state.screen")), "\n")) + 1);
    EXPECT_EQ(again.recorder.frames(), first.recorder.frames());
    EXPECT_EQ(again.script(), text) << "the replay's input, frame for frame, is the recording's";
}

// The press and the key both fall in frame 11. The press is written there, and "key q" follows in
// frames 12 and 13. Of the ten frames up to the release eight remain, 8/60 = 0.1333 s, so the
// release keeps its frame although the key came later.
TEST(ScriptRecorder, InputThatNeedsTwoCommandsInOneFrameIsPutOffByAFrameOnly) {
    Recorded r;
    r.frames(10);
    r.input.press_pointer({50, 60});
    r.input.press_key(Key::q);
    r.frames();
    r.input.release_key(Key::q);
    r.frames(10);
    r.input.release_pointer();  // pressed 11 frames before
    r.frames();
    const std::string text = r.script();
    EXPECT_NE(text.find("\nwait 0.1667\npress 50 60\nkey q\nwait 0.1333\nrelease\n"),
              std::string::npos)
        << text;
}

TEST(ScriptRecorder, ARunOfTheLanguagesSettingsIsCheckedAgainstTheCommandLine) {
    ScriptFailure failure;
    const auto script = Script::parse("seed 9\nstep 0.02\nads slow-loads\nwait 1\n", failure);
    ASSERT_TRUE(script);
    // Nothing is marked as given here, so the script's values are taken over. The two cases after
    // it mark a differing value as given, which makes the script refused instead of silently
    // overruled.
    RunSettings free;
    std::string why;
    ASSERT_TRUE(take_script_settings(*script, free, why));
    EXPECT_EQ(free.seed, 9u);
    EXPECT_EQ(free.step, 0.02f);
    EXPECT_EQ(free.ads, "slow-loads");
    RunSettings other{.seed = 3, .seed_given = true};
    EXPECT_FALSE(take_script_settings(*script, other, why));
    EXPECT_EQ(why, "the script runs under seed 9; --seed 3 would make another run");
    RunSettings ads{.ads = "default", .ads_given = true};
    EXPECT_FALSE(take_script_settings(*script, ads, why));

    // In turn: a setting after a command, the same setting twice, a step of zero and a negative
    // seed.
    for (const char* bad : {"wait 1\nseed 2\n", "seed 1\nseed 2\n", "step 0\n", "seed -1\n"})
        EXPECT_FALSE(Script::parse(bad, failure)) << bad;
}

}  // namespace
}  // namespace bi
