#pragma once
// The shipped game in a real window: an engine made as blendin makes it (the content folder,
// every room, a fresh save in memory), its window with scene loads on the main thread as in
// scripted play, and scene 0 loaded. Scripts of the headless runner's language drive it, a
// frame of the window each, and pictures are written under screenshots/ in the working folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/blendin/ScriptedPlay.h"
#include "app/common/GameSetup.h"
#include "app/sim/StateProbe.h"
#include "platform/core/Engine.h"
#include "platform/device/GameWindow.h"
#include "platform/render/Png.h"
#include "platform/render/Texture2D.h"

namespace bi::test {

class GameInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetupOptions setup;
        setup.content_root = default_content_root();
        setup.echo_log = false;
        std::string why;
        engine = make_game_engine(setup, why);
        ASSERT_TRUE(engine) << why;
        GameWindowOptions options;
        options.threaded_loads = false;
        window = GameWindow::open(*engine, options, why);
        ASSERT_TRUE(window) << why;
        ASSERT_TRUE(engine->scenes().load_now(0)) << errors();
        add_engine_probes(probes);
    }

    // Plays a script's text; "" when it ran to its end, else "LINE: reason".
    std::string play(std::string_view text) {
        ScriptFailure failure;
        const auto script = Script::parse(text, failure);
        if (!script)
            return "the test's script: " + std::to_string(failure.line) + ": " + failure.reason;
        std::ostringstream dumps;
        const auto stop =
            play_script_in_window(*window, *engine, *script, probes, scripted_step, dumps);
        return stop ? std::to_string(stop->line) + ": " + stop->reason : "";
    }

    // The window as it stands, written to screenshots/NAME.png and read back from the file.
    std::shared_ptr<Texture2D> picture(const std::string& name) {
        std::filesystem::create_directories("screenshots");
        const std::filesystem::path file = std::filesystem::path("screenshots") / (name + ".png");
        if (!window->write_screenshot(file)) return nullptr;
        std::string why;
        auto image = read_png_file(file, why);
        EXPECT_TRUE(image) << why;
        return image;
    }

    std::string errors() const {
        std::string out;
        for (const LogLine& line : engine->log().lines())
            if (line.level == LogLevel::error) out += line.text + "\n";
        return out;
    }

    std::unique_ptr<Engine> engine;  // outlives the window
    std::unique_ptr<GameWindow> window;
    StateProbe probes;
};

}  // namespace bi::test
