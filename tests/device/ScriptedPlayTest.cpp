// blendin --script: scripts of the headless runner played in the window. The window's run is
// the headless one frame for frame (the same dumps as blendin-sim's); a failure is one line,
// FILE:LINE: reason, and exit 1, a mistake caught before the window opens and a run cut short
// by --frames or by closing the window included; the window's own pointer still plays; the
// screenshot is the window when the script ended, and the script's end reports the memory.

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/blendin/WindowRecording.h"
#include "app/sim/GameProbes.h"
#include "platform/core/Scene.h"
#include "platform/device/Window.h"
#include "platform/ui/RectTransform.h"
#include "tests/device/GameWindowFixture.h"

extern char** environ;

namespace bi::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

struct Finished {
    int status = -1;  // the exit code, -1 when the program did not exit by itself
    std::string out, err;
};

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder of the test's own, in one of this process's own: test runs of other checkouts
// share /tmp.
std::filesystem::path test_folder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("blendin_script_tests_" + std::to_string(getpid())) / test->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs a program to its end with stdout and stderr kept (in `dir`).
Finished run_program(const std::filesystem::path& dir, const char* program,
                     std::vector<std::string> args) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Finished f;
    if (spawned != 0) {
        f.err = std::string("cannot start ") + program;
        return f;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.out = read_all(out);
    f.err = read_all(err);
    return f;
}

class BlendinScript : public ::testing::Test {
protected:
    void SetUp() override { dir = test_folder(); }

    std::filesystem::path script(const std::string& text) {
        const auto file = dir / "play.sim";
        std::ofstream(file) << text;
        return file;
    }

    Finished run(const char* program, std::vector<std::string> args) {
        return run_program(dir, program, std::move(args));
    }

    std::filesystem::path dir;
};

// The run's facts in each dump line: the engine's and the game's, as both runners read them.
std::vector<nlohmann::json> dumps(const std::string& out) {
    std::vector<nlohmann::json> facts;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto all = nlohmann::json::parse(line);
        nlohmann::json& f = facts.emplace_back();
        for (const char* name : {"frame", "time", "unscaled_time", "scene", "screens", "keys",
                                 "level", "roster", "screen", "wallet"})
            f[name] = all.value(name, nlohmann::json());
    }
    return facts;
}

TEST_F(BlendinScript, PlaysTheHeadlessRunFrameForFrameAndPicturesItsEnd) {
    // The loading scene loads the game in the background; the hide tutorial's start, its
    // window, a run into the chair and painting.
    const auto file = script(
        "wait-until state.screens.StartScreen == true within 5\n"
        "dump\n"
        "wait 1\n"
        "tap Canvas/StartScreen/StartButtons/HideButton\n"
        "wait 0.2\n"
        "tap Canvas/TutorialVideo/Window/Close\n"
        "hold-joystick -0.78 0.62 for 1.2\n"
        "wait 0.5\n"
        "dump\n");
    const Finished headless =
        run(BLENDIN_SIM_EXECUTABLE,
            {"run", "0", "--script", file.string(), "--data-dir", (dir / "headless").string()});
    ASSERT_EQ(headless.status, 0) << headless.err;
    const auto picture = dir / "end.png";
    const Finished windowed = run(
        BLENDIN_EXECUTABLE, {"--script", file.string(), "--data-dir", (dir / "windowed").string(),
                             "--window", "270x480", "--screenshot", picture.string()});
    ASSERT_EQ(windowed.status, 0) << windowed.err;

    const std::vector<nlohmann::json> expected = dumps(headless.out), seen = dumps(windowed.out);
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << "dump " << i + 1;

    std::string why;
    const auto image = read_png_file(picture, why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(glm::ivec2(image->width(), image->height()), glm::ivec2(270, 480));

    // The script's end is reported with the resident memory, now and at its peak.
    const size_t at = windowed.err.find("ran to its end; memory");
    ASSERT_NE(at, std::string::npos) << windowed.err;
    double now = 0, peak = 0;
    ASSERT_EQ(std::sscanf(windowed.err.c_str() + at, "ran to its end; memory %lf MB (peak %lf MB)",
                          &now, &peak),
              2);
    EXPECT_GT(now, 1);
    EXPECT_GE(peak, now);
}

TEST_F(BlendinScript, TheLastRunsLogIsKeptBesideTheNewOne) {
    const auto file = script("wait 0.1\n");
    const auto data = dir / "data";
    const std::vector<std::string> args = {
        "--script", file.string(), "--data-dir",   data.string(),
        "--window", "270x480",     "--screenshot", (dir / "end.png").string()};
    ASSERT_EQ(run(BLENDIN_EXECUTABLE, args).status, 0);
    std::ofstream(data / "blendin.log", std::ios::app) << "the line before the crash\n";
    ASSERT_EQ(run(BLENDIN_EXECUTABLE, args).status, 0);
    const auto text = [](const std::filesystem::path& f) {
        std::ifstream in(f);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    EXPECT_THAT(text(data / "blendin.log.1"), HasSubstr("the line before the crash"));
    EXPECT_THAT(text(data / "blendin.log"), Not(HasSubstr("the line before the crash")));
    EXPECT_FALSE(text(data / "blendin.log").empty());
}

TEST_F(BlendinScript, AFailureIsOneLineWithTheScriptsLineAndExitOne) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> options;
        const char* reason;  // after "FILE:LINE: "
    };
    const Case cases[] = {
        {"an unmet expectation",
         "wait 0.1\nexpect state.frame > 100000\n",
         {},
         "2: expected state.frame > 100000"},
        {"a mistake, found before the window opens",
         "wait 0.1\nwiat 1\n",
         {},
         "2: unknown command \"wiat\""},
        {"the window's last frame before the script's end",
         "wait 0.1\nwait 1\n",
         {"--frames", "12"},
         "2: the window stopped after its 12 frames (--frames) before the script's end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = script(c.text);
        std::vector<std::string> args = {"--script",   file.string(),
                                         "--data-dir", (dir / "data").string(),
                                         "--window",   "270x480"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Finished f = run(BLENDIN_EXECUTABLE, args);
        EXPECT_EQ(f.status, 1);
        EXPECT_THAT(f.err, StartsWith(file.string() + ":" + c.reason));
        EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << f.err;
    }
}

class ScriptedWindow : public GameInWindow {
protected:
    // A mouse button event at a screen point (pixels from the bottom-left), as the window gets it.
    void mouse(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x);
        e.button.y = int(float(window->window().window_size().y) - at.y);
        SDL_PushEvent(&e);
    }
};

TEST_F(ScriptedWindow, TheWindowsOwnPointerStillPlays) {
    ASSERT_EQ(play("wait-until state.screens.StartScreen == true within 5\nwait 1\n"), "");
    const GameObject* hide = engine->scene().find("Canvas/StartScreen/StartButtons/HideButton");
    ASSERT_TRUE(hide);
    const glm::vec2 at = RectTransform::placement_of(*hide).rect.center();
    mouse(SDL_MOUSEBUTTONDOWN, at);
    ASSERT_EQ(play("wait 0.1\n"), "");
    mouse(SDL_MOUSEBUTTONUP, at);
    EXPECT_EQ(play("wait 0.1\nexpect state.screens.TutorialVideo == true\n"), "");
}

// A player's play in the window, recorded: the mouse reaches the game through SDL's event queue
// as a person's would, frame by frame on the recording's fixed step.
class RecordedWindow : public ScriptedWindow {
protected:
    void SetUp() override {
        ScriptedWindow::SetUp();
        dir = test_folder();
        add_game_probes(probes);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(window->frame(scripted_step));
    }
    void motion(glm::vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = int(at.x);
        e.motion.y = int(float(window->window().window_size().y) - at.y);
        SDL_PushEvent(&e);
    }
    glm::vec2 centre_of(const char* path) {
        const GameObject* control = engine->scene().find(path);
        EXPECT_TRUE(control) << path;
        return control ? RectTransform::placement_of(*control).rect.center() : glm::vec2(0);
    }
    void click_on(const char* path) {
        const glm::vec2 at = centre_of(path);
        mouse(SDL_MOUSEBUTTONDOWN, at);
        frames(1);
        mouse(SDL_MOUSEBUTTONUP, at);
        frames(1);
    }

    std::filesystem::path dir;
};

TEST_F(RecordedWindow, APlayRecordedInTheWindowReplaysHeadlessToTheSameEnd) {
    const auto file = dir / "recorded.sim";
    {
        WindowRecording recording(*engine, *window, probes, RunSettings{}, false, file, dir);
        recording.start(false);
        frames(90);
        click_on("Canvas/StartScreen/StartButtons/HideButton");
        frames(30);
        click_on("Canvas/TutorialVideo/Window/Close");
        frames(20);
        // Run with the joystick: down on it, out to a tilt in two moves, held, let go; towards
        // the camera, where no spot stands.
        const glm::vec2 stick = centre_of("Canvas/InGame/Joystick");
        mouse(SDL_MOUSEBUTTONDOWN, stick);
        frames(1);
        motion(stick + glm::vec2(-40, -60));
        frames(1);
        motion(stick + glm::vec2(-60, -110));
        frames(45);
        mouse(SDL_MOUSEBUTTONUP, stick + glm::vec2(-60, -110));
        frames(30);
        ASSERT_TRUE(recording.stop());
    }
    const std::string text = read_all(file);
    EXPECT_THAT(text, ::testing::HasSubstr("\nseed 1\nstep "));
    EXPECT_THAT(text, ::testing::HasSubstr("\ndrag-to "));
    EXPECT_THAT(text, ::testing::HasSubstr("\nexpect state.screen == \"InGame\"\n"));
    const nlohmann::json end = probes.dump(*engine);
    ASSERT_NE(end["roster"][0]["position"], nlohmann::json::array({0, 0, 0}));

    Finished replay =
        run_program(dir, BLENDIN_SIM_EXECUTABLE, {"run", "0", "--script", file.string()});
    EXPECT_EQ(replay.status, 0) << replay.err;
    // The player ended where the window left it, to the millimetre.
    std::ofstream(dir / "where.sim") << text << "dump\n";
    replay = run_program(dir, BLENDIN_SIM_EXECUTABLE,
                         {"run", "0", "--script", (dir / "where.sim").string()});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(nlohmann::json::parse(replay.out)["roster"][0]["position"],
              end["roster"][0]["position"]);

    // An end that no longer holds fails at its line.
    std::string changed = text;
    const std::string screen = "expect state.screen == \"InGame\"";
    const size_t at = changed.find(screen);
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, screen.size(), "expect state.screen == \"Winning\"");
    std::ofstream(dir / "changed.sim") << changed;
    const int line = int(std::count(changed.begin(), changed.begin() + long(at), '\n')) + 1;
    replay = run_program(dir, BLENDIN_SIM_EXECUTABLE,
                         {"run", "0", "--script", (dir / "changed.sim").string()});
    EXPECT_EQ(replay.status, 1);
    EXPECT_THAT(replay.err, StartsWith((dir / "changed.sim").string() + ":" + std::to_string(line) +
                                       ": expected state.screen == \"Winning\""));
}

TEST_F(ScriptedWindow, ClosingTheWindowStopsTheScriptWhereItWas) {
    ASSERT_EQ(play("wait 0.1\n"), "");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(play("dump\nwait 1\nwait 1\n"), "2: the window was closed before the script's end");
}

}  // namespace
}  // namespace bi::test
