// blendin: the game in a window. Loads scene 0 and runs until the window closes (or the command
// line says stop); the save file and the log file (blendin.log, the last run's as blendin.log.1)
// live in the data folder.
//
// With --script FILE it first plays the script at the fixed step, as blendin-sim does: exit 1
// with one line "FILE:LINE: reason" on stderr at the first failure; at its end the picture is
// taken (--screenshot), or play goes on in the window as usual. The log is not echoed during the
// script, so that the line stands alone. With --record FILE the player's play is written as a
// script when the window closes (WindowRecording; F2 records during any run).

#include <fstream>
#include <iostream>
#include <memory>

#include "app/blendin/BlendinOptions.h"
#include "app/blendin/ScriptedPlay.h"
#include "app/blendin/WindowRecording.h"
#include "app/common/GameSetup.h"
#include "app/sim/GameProbes.h"
#include "app/sim/StateProbe.h"
#include "platform/device/GameWindow.h"
#include "platform/device/ResidentMemory.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"

namespace {

// Every log line also goes to the data folder's blendin.log, those written before it opened too.
// The last run's log is kept as blendin.log.1: after a crash, that is the one worth reading.
void log_to_file(bi::Log& log, const std::filesystem::path& file) {
    std::error_code kept;
    if (std::filesystem::exists(file, kept))
        std::filesystem::rename(file, file.string() + ".1", kept);
    if (kept)
        log.warning("log: cannot keep the last log as " + file.string() + ".1: " + kept.message());
    auto out = std::make_shared<std::ofstream>(file, std::ios::trunc);
    if (!*out) {
        log.warning("log: cannot write " + file.string() + "; logging to the console only");
        return;
    }
    const auto write = [out](const bi::LogLine& line) {
        *out << "[" << bi::to_string(line.level) << "] " << line.text << '\n';
        out->flush();
    };
    for (const bi::LogLine& line : log.lines()) write(line);
    log.add_sink(write);
}

int play(int argc, char** argv) {
    std::string why;
    const auto options = bi::parse_blendin_options({argv + 1, argv + argc}, why);
    if (!options) {
        std::cerr << "blendin: " << why << "; " << bi::blendin_usage << "\n";
        return 2;
    }
    // The script is read whole before the window opens, so a mistake costs no run.
    const bool scripted = !options->script.empty();
    std::optional<bi::Script> script;
    if (scripted && !(script = bi::Script::read_file(options->script, why))) {
        std::cerr << why << "\n";
        return 1;
    }
    bi::RunSettings run{options->seed, bi::scripted_step,    options->ads, options->seed_given,
                        false,         !options->ads.empty()};
    if (script && !bi::take_script_settings(*script, run, why)) {
        std::cerr << "blendin: " << options->script.string() << ": " << why << "\n";
        return 2;
    }
    const bool recorded = !options->record.empty();

    bi::GameSetupOptions setup;
    setup.content_root = bi::default_content_root();
    setup.data_folder = options->data_dir.empty() ? bi::default_data_folder() : options->data_dir;
    setup.seed = run.seed;
    setup.ad_profile = run.ads;
    setup.echo_log = !scripted;
    std::error_code ec;
    std::filesystem::create_directories(setup.data_folder, ec);
    if (ec) {
        std::cerr << "blendin: cannot make the data folder " << setup.data_folder << ": "
                  << ec.message() << "\n";
        return 1;
    }
    auto engine = bi::make_game_engine(setup, why);
    if (!engine) {
        std::cerr << "blendin: " << why << "\n";
        return 1;
    }
    log_to_file(engine->log(), setup.data_folder / "blendin.log");
    bi::install_input(*engine).set_dev_keys(options->dev_keys);

    bi::GameWindowOptions window_options;
    window_options.size = options->window;
    window_options.frames = options->frames;
    // Scripted and recorded runs load scenes as headless runs do, the same on every run.
    window_options.threaded_loads = !scripted && !recorded;
    if (!scripted) {
        window_options.screenshot = options->screenshot;
        window_options.screenshot_after = options->after;
    }
    auto window = bi::GameWindow::open(*engine, window_options, why);
    if (!window) {
        engine->log().error("blendin: " + why);
        if (scripted) std::cerr << "blendin: " << why << "\n";
        return 1;
    }
    const bool loaded = engine->scenes().load_now(0);
    if (scripted && engine->log().count(bi::LogLevel::error) > 0) {
        std::cerr << "blendin: loading scene 0 logged an error: "
                  << engine->log().first(bi::LogLevel::error) << "\n";
        return 1;
    }
    if (!loaded) return 1;  // the reason is logged

    bi::StateProbe probes;
    bi::add_engine_probes(probes);
    bi::add_game_probes(probes);
    bi::WindowRecording recording(*engine, *window, probes, run, options->dev_keys, options->record,
                                  setup.data_folder);
    if (script) {
        if (const auto failure =
                bi::play_script_in_window(*window, *engine, *script, probes, run.step, std::cout)) {
            std::cerr << options->script.string() << ":" << failure->line << ": " << failure->reason
                      << "\n";
            bi::save_store(*engine).flush();
            return 1;
        }
        engine->log().set_echo(true);
        engine->log().info("script: " + options->script.string() + " ran to its end; " +
                           bi::ResidentMemory::read().line());
        if (!options->screenshot.empty()) {
            const int status = window->write_screenshot(options->screenshot) ? 0 : 1;
            bi::save_store(*engine).flush();
            return status;
        }
    }
    if (recorded) recording.start(false);
    int status = window->run();
    if (!recording.stop()) status = 1;
    bi::save_store(*engine).flush();
    return status;
}

}  // namespace

// Whatever escapes the game still unwinds it, so the save and the log are closed properly.
int main(int argc, char** argv) {
    try {
        return play(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "blendin: stopped by an unexpected error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "blendin: stopped by an unexpected error\n";
    }
    return 1;
}
