/*
 * Runs short scripts against a small scene and checks what they did and how many frames they took.
 * The fixture builds one engine with a canvas, a button, a joystick, a walker and a camera, and
 * its helpers parse and run a script on it. Successive scripts in one test share that engine, so
 * frames, pointer and saved keys carry over from one to the next. At 60 frames a second, most
 * frame counts expected here are a command's seconds times 60, plus one for a press or a release.
 * The last test checks the state probes without a script.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "app/common/GameSetup.h"
#include "app/sim/ScriptRunner.h"
#include "app/sim/StateProbe.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/scenarios/SimFixtures.h"

namespace bi {
namespace {

// Notes the frames on which the W key went down and up, as the game's developer keys read it.
class KeyWatcher : public Component {
public:
    // 0 stands for "not seen", which works because the first stepped frame is number 1.
    uint64_t down = 0, up = 0, dev_down = 0;

    void on_frame() override {
        const Input& input = *engine().system<Input>();
        const uint64_t frame = engine().time().frame_count();
        if (input.key_down(Key::w)) down = frame;
        if (input.key_up(Key::w)) up = frame;
        if (input.dev_key_down(Key::w)) dev_down = frame;
    }
};

// Fails in its frame update from frame `at` on.
class FailsLater : public Component {
public:
    uint64_t at = 0;
    // Throws out of the component on purpose: the engine turns that into a logged error, which is
    // what the script runner is meant to notice.
    void on_frame() override {
        if (engine().time().frame_count() >= at)
            throw std::runtime_error("the seeker lost its path");
    }
};

// On the default 540x960 screen a 1080x1920 canvas is at half scale, so a control of 200x100
// units pinned at the centre plus (0, 400) units is drawn at (270, 680) pixels.
class ScriptPlay : public ::testing::Test {
protected:
    // `canvas`, `managers` and `joystick_object` exist already, made by their member initialisers.
    // The component types and probes are registered first, then the scene is filled in.
    ScriptPlay() {
        install_engine_rooms(engine);
        install_sim_fixtures(engine);
        engine.registry().add<KeyWatcher>("KeyWatcher");
        engine.registry().add<FailsLater>("FailsLater");
        add_engine_probes(probes);
        add_fixture_probes(probes);

        canvas.add_component<Canvas>();
        GameObject& start = ui("StartScreen", canvas, {0, 0}, {1080, 1920});
        GameObject& play = ui("PlayButton", start, {0, 400}, {200, 100});
        play.add_component<Image>();
        // The listener names its component and method as text. They are looked up at the click, so
        // TapRecorder may be added to `managers` further down.
        play.add_component<Button>().click_listeners.push_back(
            {Ref<GameObject>(&managers), "TapRecorder", "Record"});
        ui("Again", ui("WinScreen", canvas, {0, 0}, {1080, 1920}), {0, 0}, {200, 100})
            .add_component<Image>();
        // The win screen is built with its button and then switched off, which gives the tests a
        // control that exists but is not active.
        engine.scene().find("Canvas/WinScreen")->set_active(false);
        joystick_object.add_component<Image>();
        FixedJoystick& stick = joystick_object.add_component<FixedJoystick>();

        managers.add_component<TapRecorder>();
        JoystickWalker& walker = engine.scene().create("Player").add_component<JoystickWalker>();
        walker.joystick = &stick;
        walker.speed = 2;
        GameObject& eye = engine.scene().create("Camera");
        eye.set_tag("MainCamera");
        eye.transform().set_position({0, 10, -10});
        eye.transform().look_at({0, 0, 0});
        eye.add_component<Camera>();
    }

    // Makes a child of `parent` with the given place and size in canvas units. Siblings made later
    // are drawn over earlier ones, which the covered joystick test relies on.
    GameObject& ui(std::string name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        GameObject& o = engine.scene().create(std::move(name), &parent);
        o.set_layer(ui_layer);
        auto& rect = o.add_component<RectTransform>();
        rect.anchored_position = position;
        rect.size_delta = size;
        return o;
    }

    // Runs a script that must parse.
    std::optional<ScriptFailure> play(std::string_view text) {
        // Returns nothing when the script passes, so EXPECT_FALSE(play(...)) means success. The
        // runner is new for each call, but the engine, probes and dumps are the fixture's own and
        // keep their state between calls.
        ScriptFailure failure;
        const auto script = Script::parse(text, failure);
        EXPECT_TRUE(script) << failure.line << ": " << failure.reason;
        if (!script) return failure;
        return ScriptRunner(engine, probes, 1.f / 60, dumps).run(*script);
    }
    // The reason a script must fail with, on `line`.
    std::string failure_on(int line, std::string_view text) {
        // A script that passes gives a text instead of a reason, so the caller's comparison fails
        // with a readable message.
        const auto failure = play(text);
        if (!failure) return "(the script passed)";
        EXPECT_EQ(failure->line, line) << failure->reason;
        return failure->reason;
    }

    // -1 means the key was never saved, that is, no click has been recorded.
    int taps() { return save_store(engine).get_int("taps", -1); }
    uint64_t frame() const { return engine.time().frame_count(); }
    Input& input() { return *engine.system<Input>(); }

    // The order of these members matters: the objects below are created in the engine's scene, and
    // the joystick needs `canvas` as its parent.
    Engine engine{{.echo_log = false}};
    StateProbe probes;
    std::ostringstream dumps;
    GameObject& managers = engine.scene().create("Managers");
    GameObject& canvas = [this]() -> GameObject& {
        GameObject& o = engine.scene().create("Canvas");
        o.set_layer(ui_layer);
        return o;
    }();
    // At half scale the centre lies at (270, 480 - 300) = (270, 180) pixels, the point where the
    // hold-joystick command presses.
    GameObject& joystick_object =
        ui("Joystick", canvas, {0, -600}, {300, 300});  // 150 pixels across
};

// One frame for the press and one for the release. The button's centre is 400 units above the
// middle of the canvas, so at y = 480 + 200 = 680 pixels.
TEST_F(ScriptPlay, TapClicksAtTheCentreOfTheControlInTwoFrames) {
    EXPECT_FALSE(play("tap Canvas/StartScreen/PlayButton\nexpect-key taps int 1"));
    EXPECT_EQ(frame(), 2u);
    EXPECT_EQ(input().pointer_position(), glm::vec2(270, 680));
    EXPECT_FALSE(input().pointer_held());

    EXPECT_FALSE(play("tap 270 680"));
    EXPECT_EQ(taps(), 2) << "the same place by its pixels";
}

// The press takes one frame and the drag 0.5 * 60 = 30. The pointer ends 600 pixels below the
// button, so the release that follows is not a click.
TEST_F(ScriptPlay, PressDragAndReleaseMoveThePointerFrameByFrame) {
    EXPECT_FALSE(play("press Canvas/StartScreen/PlayButton\ndrag-to 270 80 over 0.5"));
    EXPECT_EQ(frame(), 1u + 30u);
    EXPECT_TRUE(input().pointer_held());
    EXPECT_EQ(input().pointer_position(), glm::vec2(270, 80));

    EXPECT_FALSE(play("release"));
    EXPECT_EQ(frame(), 32u);
    EXPECT_FALSE(input().pointer_held());
    EXPECT_EQ(taps(), -1) << "a press that slid off the button does not click it";
}

// The expected pixel is computed with the same camera the command uses, so the test does not
// depend on the projection's numbers. The drag takes 0.25 * 60 = 15 frames after the press.
TEST_F(ScriptPlay, DragToWorldEndsOnThePointAsTheMainCameraSeesIt) {
    EXPECT_FALSE(play("press 10 10\ndrag-to-world 1 0 2 over 0.25"));
    const glm::vec3 seen = Camera::main(engine)->world_to_screen_point({1, 0, 2});
    EXPECT_NEAR(input().pointer_position().x, seen.x, 1e-3f);
    EXPECT_NEAR(input().pointer_position().y, seen.y, 1e-3f);
    EXPECT_EQ(frame(), 1u + 15u);

    // The camera stands at (0, 10, -10) and looks at the origin, along (0, -1, 1). The point lies
    // at (0, 10, -20) from it, against that direction, so it has no place on the screen.
    EXPECT_EQ(failure_on(1, "drag-to-world 0 20 -30 over 0.1"),
              "(0, 20, -30) is behind the main camera");
}

// A script, the line it must stop at, counted from 1, and the exact reason.
struct Refusal {
    const char* script;
    int line;
    const char* reason;
};

// Takes the scene from ScriptPlay and the script from the parameter. Every case gets a fresh
// fixture, so a pointer left pressed does not reach the next one.
class PointerRefusal : public ScriptPlay, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PointerRefusal, StopsTheScriptAtItsLine) {
    EXPECT_EQ(failure_on(GetParam().line, GetParam().script), GetParam().reason)
        << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerRefusal,
    ::testing::Values(
        Refusal{"wait 0.1\ntap Canvas/Shop", 2, "\"Canvas/Shop\" names no active object"},
        Refusal{"press Shop", 1, "\"Shop\" names no active object"},
        Refusal{"tap Canvas/WinScreen/Again", 1, "\"Canvas/WinScreen/Again\" is not active"},
        Refusal{"tap Managers", 1, "\"Managers\" has no rect (no RectTransform)"},
        Refusal{"release", 1, "release needs the pointer held (press first)"},
        Refusal{"drag-to 1 1 over 1", 1, "drag-to needs the pointer held (press first)"},
        Refusal{"press 5 5\ntap 5 5", 2, "tap needs the pointer up (release first)"},
        Refusal{"press 5 5\nhold-joystick 1 0 for 1", 2,
                "hold-joystick needs the pointer up (release first)"}));

TEST_F(ScriptPlay, HoldingTheJoystickWalksThePlayerForThatLongThenLetsGo) {
    EXPECT_FALSE(play("hold-joystick 1 0 for 1"));
    // 60 frames held and one more to let go, which is why the stick is back at rest when the
    // script ends.
    EXPECT_EQ(frame(), 60u + 1u);
    const glm::vec3 walked = engine.scene().find("Player")->transform().position();
    EXPECT_NEAR(walked.x, 2, 1e-4f) << "60 frames held at full tilt, 2 units a second";
    EXPECT_EQ(walked.z, 0);
    const FixedJoystick& stick = *joystick_object.get_component<FixedJoystick>();
    EXPECT_FALSE(stick.dragging());
    EXPECT_EQ(stick.direction(), glm::vec2(0));

    // Half tilt for half a second at 2 units a second is 0.5 units, here towards negative z, since
    // the stick's y moves the walker along z. The two bounds allow 0.01 either way.
    EXPECT_FALSE(
        play("hold-joystick 0 -0.5 for 0.5\nexpect state.walkers.Player.z < -0.49\nexpect "
             "state.walkers.Player.z > -0.51"));
}

// Two separate failures: no active joystick at all, and one that is present but does not receive
// the press because a full-size image made after it lies on top. The second reason names the
// covering object.
TEST_F(ScriptPlay, AJoystickThatIsAbsentOrCoveredFailsTheHold) {
    joystick_object.set_active(false);
    EXPECT_EQ(failure_on(1, "hold-joystick 1 0 for 1"), "no active FixedJoystick in the scene");

    joystick_object.set_active(true);
    ui("Shade", canvas, {0, 0}, {1080, 1920})
        .add_component<Image>();  // drawn over everything before it
    EXPECT_EQ(failure_on(1, "hold-joystick 1 0 for 1"),
              "the FixedJoystick on \"Canvas/Joystick\" did not take the press at (270, 180): "
              "\"Canvas/Shade\" is on "
              "top there");
}

TEST_F(ScriptPlay, KeyGoesDownInOneFrameAndUpInTheNext) {
    KeyWatcher& keys = managers.add_component<KeyWatcher>();
    EXPECT_FALSE(play("key w"));
    EXPECT_EQ(keys.down, 1u);
    EXPECT_EQ(keys.up, 2u);
    EXPECT_EQ(keys.dev_down, 0u) << "developer keys are off unless the script turns them on";

    // The first script used frames 1 and 2, and dev-keys takes none, so this key goes down in
    // frame 3.
    EXPECT_FALSE(play("dev-keys on\nkey w"));
    EXPECT_EQ(keys.dev_down, 3u);
}

// Covers the three stored kinds. 0.1 has no exact binary form, so the last expectation also checks
// that a stored float still equals the decimal written in the script.
TEST_F(ScriptPlay, SaveKeysAreSetAndExpected) {
    EXPECT_FALSE(play(R"(set-key Name string "Blue Fox"
set-key Gold int 30
set-key Volume float 0.1
expect-key Name string "Blue Fox"
expect-key Gold int 30
expect-key Volume float 0.1
expect state.keys.Gold >= 30
expect state.keys.Volume == 0.1
)"));
    EXPECT_EQ(frame(), 0u) << "the save store takes no frames";
    EXPECT_EQ(failure_on(2, "wait 0\nexpect-key Gold int 31"), "\"Gold\" is 30, expected 31");
    EXPECT_EQ(failure_on(1, "expect-key Gold string 30"), "\"Gold\" holds int 30, not string");
    EXPECT_EQ(failure_on(1, "expect-key Gems int 0"), "\"Gems\" is not in the save store");
    EXPECT_FALSE(play("expect-no-key Gems"));
    EXPECT_EQ(failure_on(1, "expect-no-key Gold"), "\"Gold\" holds int 30");
}

// The text opens with a line break, so its first line is empty, which the parser has to accept. 30
// frames make the 0.5 s.
TEST_F(ScriptPlay, ExpectationsReadTheStateAtTheirLine) {
    EXPECT_FALSE(play(R"(
expect state.frame == 0
wait 0.5
expect state.frame == 30
expect state.time >= 0.5
expect state.screens.StartScreen == true
expect state.screens.WinScreen == false
expect state.scene == -1
)"));
    EXPECT_EQ(failure_on(3, "wait 0.5\n# then\nexpect state.frame == 31"),
              "expected state.frame == 31, but state.frame is 60");
}

TEST_F(ScriptPlay, WaitUntilStopsOnTheFrameTheConditionHolds) {
    // The limit of 1 s would allow 60 frames, but the wait ends as soon as the condition holds.
    EXPECT_FALSE(play("wait-until state.frame >= 45 within 1\nexpect state.frame == 45"));
    EXPECT_FALSE(play("wait-until state.frame >= 45 within 1"));
    EXPECT_EQ(frame(), 45u) << "a condition that already holds takes no frame";
}

// 0.1 s is 6 frames and the limit of 0.5 s another 30, all of them used up before the failure.
TEST_F(ScriptPlay, WaitUntilTimesOutAtItsLimitWithTheLastValue) {
    EXPECT_EQ(failure_on(2, "wait 0.1\nwait-until state.screens.WinScreen == true within 0.5"),
              "timed out after 0.5 s waiting for state.screens.WinScreen == true: "
              "state.screens.WinScreen is false");
    EXPECT_EQ(frame(), 6u + 30u);
    // A path that isn't in the state does not end the wait early: it runs to the limit, and the
    // reason then lists the names the state does have.
    EXPECT_EQ(failure_on(1, "wait-until state.score > 1 within 0.1"),
              "timed out after 0.1 s waiting for state.score > 1: the state has no state.score "
              "(state: it has: frame, "
              "keys, scene, screens, time, unscaled_time, walkers)");
}

TEST_F(ScriptPlay, DumpWritesTheStateAsOneLineOfJson) {
    EXPECT_FALSE(play("set-key Gold int 3\nwait 0.25\ndump\ndump"));
    std::string first;
    // Takes the first line of the dumps without any leading white space, so that it can be parsed
    // by itself.
    std::getline(std::istringstream(dumps.str()) >> std::ws, first);
    const auto state = nlohmann::json::parse(first);
    EXPECT_EQ(state["frame"], 15);
    EXPECT_NEAR(state["time"].get<double>(), 0.25, 1e-6);
    EXPECT_EQ(state["scene"], -1);
    // Holds the canvas's direct children, inactive ones included; the button inside StartScreen is
    // not listed.
    EXPECT_EQ(
        state["screens"],
        nlohmann::json::parse(R"({"StartScreen": true, "WinScreen": false, "Joystick": true})"));
    EXPECT_EQ(state["keys"], nlohmann::json::parse(R"({"Gold": 3})"));
    // Two dumps with no frame between them must be the same text, one line each and nothing else.
    EXPECT_EQ(dumps.str(), first + "\n" + first + "\n");
}

TEST_F(ScriptPlay, AnErrorOnTheLogFailsTheCommandDuringWhichItWasWritten) {
    Button& button = *engine.scene().find("Canvas/StartScreen/PlayButton")->get_component<Button>();
    // Misnames the method after the scene is built, so the error appears when the button is
    // clicked and not earlier.
    button.click_listeners.front().method = "Recrod";
    EXPECT_EQ(failure_on(2, "wait 0.1\ntap Canvas/StartScreen/PlayButton\nwait 1"),
              "the engine logged an error: Button on 'Canvas/StartScreen/PlayButton': click "
              "listener 0: TapRecorder "
              "has no method named 'Recrod'");
    // 6 frames of waiting and 2 for the tap; the last wait is not started.
    EXPECT_EQ(frame(), 6u + 2u);
}

TEST_F(ScriptPlay, ALongCommandStopsOnTheFrameOfTheError) {
    // The component fails in frame 10, while the wait alone would run for 5 * 60 = 300 frames. The
    // runner therefore has to look at the log during a command, not just after it.
    managers.add_component<FailsLater>().at = 10;
    const std::string reason = failure_on(1, "wait 5");
    EXPECT_NE(reason.find("the engine logged an error: FailsLater on 'Managers' failed in "
                          "on_frame: the seeker lost "
                          "its path"),
              std::string::npos)
        << reason;
    EXPECT_EQ(frame(), 10u);
}

TEST(StateProbe, NamesAreTakenOnceAndAFailingProbeReadsAsNullWithAnError) {
    Engine engine{{.echo_log = false}};
    StateProbe probes;
    add_engine_probes(probes);
    // "screens" is already taken by the engine's own probes. The empty name on the next check is
    // refused in the same way.
    EXPECT_THROW(probes.add("screens", [](Engine&) { return nlohmann::json(); }),
                 std::invalid_argument);
    EXPECT_THROW(probes.add("", [](Engine&) { return nlohmann::json(); }), std::invalid_argument);
    probes.add("level",
               [](Engine&) -> nlohmann::json { throw std::runtime_error("no level manager"); });

    const nlohmann::json state = probes.dump(engine);
    // The failing probe costs its own entry alone: it becomes null, the frame is still read, and
    // the log names the probe with its reason.
    EXPECT_TRUE(state["level"].is_null());
    EXPECT_EQ(state["frame"], 0);
    EXPECT_TRUE(engine.log().contains("state probe \"level\": no level manager"))
        << engine.log().lines().back().text;
}

}  // namespace
}  // namespace bi
