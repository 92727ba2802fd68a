/*
 * Runs whole scripts through sim_command against a small content folder built for each test. The
 * fixture writes the settings and one menu scene, points BLENDIN_CONTENT at them, and hands the
 * command extra component types and an extra state value. Tests then write a script file, run it
 * on scene 0 and compare the exit code, the dumps on out and the messages on err. They also cover
 * the order in which mistakes are found, the save store's folder and repeatability by seed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/sim/SimCommand.h"
#include "app/sim/StateProbe.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "tests/scenarios/SimFixtures.h"

namespace bi {
namespace {

// Drifts along x by a random step each frame: the seed decides where it ends.
class Wanderer : public Component {
public:
    // Takes one number from the engine's own generator each frame, which is how --seed reaches the
    // position.
    void on_frame() override { transform().translate({engine().random().range(-1.f, 1.f), 0, 0}); }
};

// Tapping PlayButton calls Record on the TapRecorder of Managers, and the script sees the result
// as the save key "taps". StartScreen has anchors from 0 to 1 and no extra size, so it fills the
// canvas. TapRecorder and Wanderer have to be registered through the extras in sim() before this
// scene loads.
constexpr const char* menu_scene = R"({ "objects": [
  { "name": "Managers", "components": [ { "type": "TapRecorder" } ] },
  { "name": "Drifter", "components": [ { "type": "Wanderer" } ] },
  { "name": "Canvas", "layer": 5, "components": [ { "type": "Canvas" } ], "children": [
    { "name": "StartScreen", "layer": 5,
      "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
      "children": [
        { "name": "PlayButton", "layer": 5, "components": [
          { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [400, 160] },
          { "type": "Image" },
          { "type": "Button", "onClick": [ { "target": "Managers", "component": "TapRecorder", "method": "Record" } ] } ] } ] } ] } ] })";

// blendin-sim run on a content folder of its own, with the stand-in components and a wanderer.
class SimScript : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown leaves the folder behind, so an earlier run's files, such as a saved store,
        // have to go first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content/scenes");
        std::filesystem::create_directories(dir / "content/settings");
        std::ofstream(dir / "content/settings/scenes.json")
            << R"({ "scenes": ["scenes/menu.json"] })";
        std::ofstream(dir / "content/settings/VantrelSettings.json")
            << R"({ "type": "VantrelSettings", "initializeOnLaunch": false })";
        std::ofstream(dir / "content/scenes/menu.json") << menu_scene;
        // Copied into a string before setenv replaces the value, as the pointer from getenv may
        // not outlast that call.
        if (const char* old = std::getenv("BLENDIN_CONTENT")) old_content = old;
        setenv("BLENDIN_CONTENT", (dir / "content").c_str(), 1);
    }
    void TearDown() override {
        // A variable that was not set is removed again, since set to an empty value is not the
        // same as unset.
        if (old_content)
            setenv("BLENDIN_CONTENT", old_content->c_str(), 1);
        else
            unsetenv("BLENDIN_CONTENT");
    }

    std::string script(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }

    struct Result {
        int code;
        std::string out, err;
    };
    Result sim(const std::vector<std::string>& args) {
        // The first function adds component types to the engine, and the second adds a value named
        // drifter to the state that scripts dump.
        const SimExtras extras{
            [](Engine& engine) {
                install_sim_fixtures(engine);
                engine.registry().add<Wanderer>("Wanderer");
            },
            [](StateProbe& probes) {
                // Looks the object up again at each reading, so a dump shows where it is at that
                // moment. The scene must hold a Drifter, because the result of find is used
                // unchecked.
                probes.add("drifter", [](Engine& engine) {
                    return nlohmann::json(engine.scene().find("Drifter")->transform().position().x);
                });
            }};
        std::ostringstream out, err;
        const int code = sim_command(args, out, err, extras);
        return {code, out.str(), err.str()};
    }

    // One folder per test: ctest runs the tests of this file side by side.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        ("sim_script_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::optional<std::string> old_content;
};

TEST_F(SimScript, APassingScriptExitsZeroWithOnlyItsDumpsOnOut) {
    const std::string file =
        script("tap.sim", "tap Canvas/StartScreen/PlayButton\nexpect-key taps int 1\ndump\n");
    const Result r = sim({"run", "0", "--script", file});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The parser throws on anything before or after the one JSON value, so this also shows that
    // out holds a single dump and nothing else.
    const auto state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["scene"], 0);
    // Pins how many frames the script takes: one more or one fewer anywhere before the dump fails
    // here.
    EXPECT_EQ(state["frame"], 2);
    EXPECT_EQ(state["keys"]["taps"], 1);
    EXPECT_EQ(state["screens"]["StartScreen"], true);
}

TEST_F(SimScript, AFailureIsOneLineNamingTheFileAndLine) {
    const std::string file = script("fail.sim", "wait 0.1\n\nexpect state.keys.taps == 1\ndump\n");
    const Result r = sim({"run", "0", "--script", file});
    EXPECT_EQ(r.code, 1);
    // The message names the path that is missing and then describes the last part that does exist,
    // here a key store with nothing in it.
    EXPECT_EQ(r.err, file +
                         ":3: expected state.keys.taps == 1, but the state has no state.keys.taps "
                         "(state.keys: it is empty)\n");
    EXPECT_EQ(r.out, "") << "the run stopped before the dump";
}

TEST_F(SimScript, AMistakeInTheScriptIsFoundBeforeTheSceneLoads) {
    const std::string file = script("typo.sim", "wait 1\nwiat 2\n");
    const Result r = sim({"run", "7", "--script", file});  // no scene 7: it is never reached
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, file + ":2: unknown command \"wiat\"\n");

    const Result unreadable = sim({"run", "0", "--script", (dir / "none.sim").string()});
    EXPECT_EQ(unreadable.code, 1);
    EXPECT_EQ(unreadable.err, (dir / "none.sim").string() + ": cannot read the script\n");

    // The same scene number with a sound script does reach the loading error, which shows that the
    // first run stopped earlier, at the script.
    const Result no_scene = sim({"run", "7", "--script", script("ok.sim", "wait 1\n")});
    EXPECT_EQ(no_scene.code, 1);
    EXPECT_EQ(no_scene.err, "blendin-sim: Scene 7 not loaded: no scene has that number\n");
}

TEST_F(SimScript, BadUsageExitsTwo) {
    const std::string file = script("ok.sim", "wait 1\n");
    // A script may not be joined with --seconds, although each is accepted without the other. An
    // empty script name counts as bad usage, unlike a name whose file is missing, which ends with
    // 1.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"run", "0", "--script"},
                                               {"run", "0", "--script", ""},
                                               {"run", "0", "--script", file, "--seconds", "2"},
                                               {"run", "0", "--script", file, "--step", "0"}}) {
        const Result r = sim(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
}

TEST_F(SimScript, TheSaveStoreLivesInTheDataFolder) {
    const std::string data = (dir / "data").string();
    // Each call to sim is a run of its own, so the value can reach the next one only through the
    // data folder.
    EXPECT_EQ(
        sim({"run", "0", "--script", script("set.sim", "set-key Best int 7\n"), "--data-dir", data})
            .code,
        0);
    const std::string check = script("check.sim", "expect-key Best int 7\n");
    // An empty err means the key was found with the value 7.
    EXPECT_EQ(sim({"run", "0", "--script", check, "--data-dir", data}).err, "");
    EXPECT_EQ(sim({"run", "0", "--script", check}).code, 1)
        << "without a data folder the store starts empty";
}

TEST_F(SimScript, TheSameSeedPlaysTheSameRun) {
    // The two dumps carry the drifter's position after 1 second and after 1.5, so both the end and
    // the way there are compared.
    const std::string file = script("drift.sim", "wait 1\ndump\nwait 0.5\ndump\n");
    const Result first = sim({"run", "0", "--script", file, "--seed", "3"});
    ASSERT_EQ(first.code, 0) << first.err;
    // Compared as raw text: the same seed must give the same dumps to the last digit.
    EXPECT_EQ(sim({"run", "0", "--script", file, "--seed", "3"}).out, first.out);
    EXPECT_NE(sim({"run", "0", "--script", file, "--seed", "4"}).out, first.out);
}

}  // namespace
}  // namespace bi
