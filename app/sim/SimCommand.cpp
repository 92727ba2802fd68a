/*
 * Turns a command line into one headless job and an exit code. sim_command picks the job by the
 * first word: prefs and consent go to their own handlers, check tests scene files against an
 * engine that never plays them, and run plays a scene. A run goes through parse_run, then the
 * script if there is one, then the engine, the extras' component types and the scene, in that
 * order, since each stage needs the one before. Results go to out and complaints to err; bad usage
 * gives 2, a run that fails gives 1.
 */
#include "app/sim/SimCommand.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ostream>

#include "app/common/GameSetup.h"
#include "app/sim/ConsentCommand.h"
#include "app/sim/PrefsCommand.h"
#include "app/sim/ScriptRunner.h"
#include "app/sim/StateProbe.h"
#include "platform/scene/SceneLoader.h"

namespace bi {

namespace {

constexpr const char* usage =
    "usage: blendin-sim run SCENE [--seconds N | --script FILE] [--step S] [--seed N] [--data-dir "
    "DIR] "
    "[--ads PROFILE] [--ready-fd FD] | check FILE... | prefs list|get|set|delete --db PATH ... | "
    "consent show|set|clear --data-dir DIR [--gdpr 0|1] [--tc STRING]";

// Succeeds only when the whole text is one number: "12" passes, while "12s", " 12" and "" fail
// because from_chars stops short or reads nothing. When nothing is read, out keeps its former
// value. run() also relies on this strictness to tell a scene number from a scene path.
template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The defaults stand for options not given. seconds has a usable default, so seconds_given is what
// shows that the option was written; ready_fd uses -1 for the same purpose, as descriptors start
// at 0.
struct RunOptions {
    std::string scene;
    double seconds = 5;
    RunSettings settings;  // seed, step and ad profile
    std::string data_dir;
    std::string script;
    bool seconds_given = false;
    int ready_fd = -1;  // told "ready" once the first frame is stepped
};

// Expects args[0] to be the command and args[1] the scene, then strict pairs of flag and value. On
// false, o may be half filled and must not be used; the caller prints the usage after whatever was
// written to err here. An option given twice keeps its last value.
bool parse_run(const std::vector<std::string>& args, RunOptions& o, std::ostream& err) {
    if (args.size() < 2) return false;
    o.scene = args[1];
    for (size_t i = 2; i < args.size(); i += 2) {
        // A flag at the very end has no value to read, so args[i + 1] would run past the vector.
        if (i + 1 >= args.size()) return false;
        const std::string& flag = args[i];
        const std::string& value = args[i + 1];
        bool ok = true;
        if (flag == "--seconds") {
            // The range test also refuses "nan", which from_chars accepts: each comparison with it
            // is false. "inf" falls to the upper limit.
            ok = parse_number(value, o.seconds) && o.seconds >= 0 &&
                 o.seconds <= RunSettings::max_seconds;
            o.seconds_given = true;
        } else if (flag == "--script") {
            ok = !value.empty();
            o.script = value;
        } else if (flag == "--step") {
            ok = parse_number(value, o.settings.step) && o.settings.step >= RunSettings::min_step &&
                 o.settings.step <= RunSettings::max_step;
            o.settings.step_given = true;
        } else if (flag == "--seed") {
            ok = parse_number(value, o.settings.seed);
            o.settings.seed_given = true;
        } else if (flag == "--data-dir") {
            o.data_dir = value;
        } else if (flag == "--ready-fd") {
            ok = parse_number(value, o.ready_fd) && o.ready_fd >= 0;
        } else if (flag == "--ads") {
            ok = !value.empty();
            o.settings.ads = value;
            o.settings.ads_given = true;
        } else {
            ok = false;
        }
        if (!ok) {
            err << "blendin-sim: bad option " << flag << " " << value << "\n";
            return false;
        }
    }
    if (o.seconds_given && !o.script.empty()) {
        err << "blendin-sim: --seconds and --script do not go together: the script says how long "
               "to play\n";
        return false;
    }
    if (o.ready_fd >= 0 && !o.script.empty()) {
        err << "blendin-sim: --ready-fd goes with --seconds runs only\n";
        return false;
    }
    return true;
}

// The line a launcher waits for: the scene is loaded, woken and its first frame stepped, so the
// start screen takes a tap from here on.
void tell_ready(int fd) {
    // sizeof counts the closing NUL, so the subtraction leaves the six bytes of the word and its
    // newline.
    static constexpr char line[] = "ready\n";
    // A launcher that stopped listening does not stop the run.
    [[maybe_unused]] const ssize_t written = write(fd, line, sizeof line - 1);
}

// A run's engine at the end of the command. Its objects and systems always end as the
// destructor ends them (hooks run, the save is closed); with the process ending next, the data
// left (assets, parsed scenes) goes back to the system with it, except under a sanitizer, whose
// leak check wants every block freed.
class RunEngine {
public:
    RunEngine(std::unique_ptr<Engine> engine, bool process_ends)
        : engine_(std::move(engine)), process_ends_(process_ends) {}
    // Returning early leaves engine_ set, and the unique_ptr then deletes the engine in the usual
    // way. Otherwise shut_down() must come before release(), because after release() no destructor
    // will run for the engine.
    ~RunEngine() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        constexpr bool sanitized = true;
#else
        constexpr bool sanitized = false;
#endif
        if (!engine_ || !process_ends_ || sanitized) return;
        engine_->shut_down();
        [[maybe_unused]] Engine* left_to_the_system = engine_.release();
    }
    RunEngine(const RunEngine&) = delete;
    RunEngine& operator=(const RunEngine&) = delete;
    // Constness stops at the wrapper: run() holds a const RunEngine yet still gets an Engine it
    // can change.
    Engine* operator->() const {
        return engine_.get();
    }
    Engine& operator*() const {
        return *engine_;
    }
    explicit operator bool() const {
        return engine_ != nullptr;
    }

private:
    std::unique_ptr<Engine> engine_;
    bool process_ends_;
};

// Plays one scene, either for a fixed time or as a script directs. From here on, script being set
// is the switch between the two modes: it decides the log's echo, who reports a failed load, and
// which branch plays the scene.
int run(const RunOptions& o, const SimExtras& extras, std::ostream& out, std::ostream& err) {
    // The script is read whole before the engine starts, so a mistake costs no run.
    std::optional<Script> script;
    // A copy, because o is const and the script's own settings are still to be taken in.
    // Everything below reads settings, not o.settings, or it would miss them.
    RunSettings settings = o.settings;
    if (!o.script.empty()) {
        std::string why;
        if (!(script = Script::read_file(o.script, why))) {
            err << why << "\n";
            return 1;
        }
        if (!take_script_settings(*script, settings, why)) {
            err << "blendin-sim: " << o.script << ": " << why << "\n";
            return 2;
        }
    }

    GameSetupOptions setup;
    setup.content_root = default_content_root();
    setup.data_folder = o.data_dir;
    setup.seed = settings.seed;
    setup.ad_profile = settings.ads;
    // A script's run answers with one line; the log's lines would bury it.
    setup.echo_log = !script;
    std::string why;
    // Declared ahead of the probes and the runner, so it is destroyed after them and the
    // references they hold stay good.
    const RunEngine engine(make_game_engine(setup, why), extras.process_ends);
    if (!engine) {
        err << "blendin-sim: " << why << "\n";
        return 1;
    }
    // Component types must be in place before the scene that uses them is loaded.
    if (extras.install) extras.install(*engine);
    int index = -1;
    // "3" loads scene number 3, while "scenes/game.json" is not a whole number and loads by path.
    const bool by_number = parse_number(o.scene, index);
    const bool loaded =
        by_number ? engine->scenes().load_now(index) : SceneLoader::load(*engine, o.scene, why);
    // Only a load by path fills why. A load by number leaves its reason in the log, which is
    // already echoed in a plain run; with a script the echo is off, so the first error is printed
    // here.
    if (!loaded) {
        if (!by_number)
            err << "blendin-sim: " << why << "\n";
        else if (script)
            err << "blendin-sim: " << engine->log().first(LogLevel::error) << "\n";
        return 1;
    }

    if (script) {
        // A scene can load and still log errors. A script stops here, before its first step, so
        // that such an error is blamed on the loading and not on a line of the script.
        if (engine->log().count(LogLevel::error) > 0) {
            err << "blendin-sim: loading " << o.scene
                << " logged an error: " << engine->log().first(LogLevel::error) << "\n";
            return 1;
        }
        StateProbe probes;
        add_engine_probes(probes);
        if (extras.add_probes) extras.add_probes(probes);
        ScriptRunner runner(*engine, probes, settings.step, out);
        if (const auto failure = runner.run(*script)) {
            err << o.script << ":" << failure->line << ": " << failure->reason << "\n";
            return 1;
        }
        return 0;
    }

    if (o.ready_fd >= 0) {
        // The first frame alone, then the rest: the same frames as one run_for.
        const double first = std::min<double>(o.seconds, std::min(settings.step, Time::max_delta));
        // With 5 seconds and a step of 0.02, this plays 0.02 s, reports ready, and then plays the
        // other 4.98 s.
        engine->run_for(first, settings.step);
        tell_ready(o.ready_fd);
        engine->run_for(o.seconds - first, settings.step);
    } else {
        engine->run_for(o.seconds, settings.step);
    }
    const Time& t = engine->time();
    // A scene loaded by path has no number, so active_index() is negative and the argument itself
    // serves as the name.
    out << "scene "
        << (engine->scenes().active_index() >= 0 ? engine->scenes().active_name() : o.scene) << ": "
        << t.frame_count() << " frames, " << t.time() << " s simulated, "
        << engine->scene().object_count() << " objects, " << engine->log().count(LogLevel::warning)
        << " warnings, " << engine->log().count(LogLevel::error) << " errors\n";
    // Playing to the end is not enough: a single logged error makes the exit code 1.
    return engine->log().count(LogLevel::error) == 0 ? 0 : 1;
}

// Goes through all the files even after a bad one, so one call reports each of them. The result is
// 2 both for an empty list and for bad files; sim_command tells the two apart by the argument
// count.
int check(const std::vector<std::string>& files, const SimExtras& extras, std::ostream& out,
          std::ostream& err) {
    if (files.empty()) return 2;
    EngineOptions options;
    options.content_root = default_content_root();
    options.echo_log = false;
    Engine engine(options);
    // The checks run against this engine, so it gets its rooms and the extras' component types
    // first, as a run would.
    install_engine_rooms(engine);
    if (extras.install) extras.install(engine);
    int bad = 0;
    for (const auto& file : files) {
        // Files may be named from the repository ("content/scenes/game.json") or from the
        // content folder ("scenes/game.json").
        std::string path = file;
        // rfind with position 0 looks only at the start of the path; 8 is the length of
        // "content/".
        if (path.rfind("content/", 0) == 0) path = path.substr(8);
        std::string why;
        if (SceneLoader::check(engine, path, why)) continue;
        err << why << "\n";
        ++bad;
    }
    out << files.size() - size_t(bad) << " of " << files.size() << " files good\n";
    return bad == 0 ? 0 : 2;
}

}  // namespace

int sim_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const SimExtras& extras) {
    if (!args.empty() && args[0] == "prefs")
        return prefs_command({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "consent")
        return consent_command({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "check") {
        const int code = check({args.begin() + 1, args.end()}, extras, out, err);
        // With no files, args holds just "check", and the usage helps. With bad files, their own
        // messages have been printed and the usage would only bury them.
        if (code == 2 && args.size() == 1) err << usage << "\n";
        return code;
    }
    RunOptions o;
    if (!args.empty() && args[0] == "run" && parse_run(args, o, err))
        return run(o, extras, out, err);
    err << usage << "\n";
    return 2;
}

}  // namespace bi
