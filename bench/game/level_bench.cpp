// The game scene as shipped, headless, on the real content:
// - one engine step (1/60 s) of a running hide-and-seek level: the tenth position keeps all
//   five bots, so after the start tap the seeker counts down and hunts while four bots walk the
//   navigation mesh to their spots and the player runs a wide circle on the joystick, with
//   triggers, tweens and the interface going. Each step is timed on its own, so the median and
//   the 99th percentile are reported beside the mean; a level that ends (the revive offer or a
//   final screen) is started again outside the timed steps.
// - one engine step of a running paint war (position 7): the player runs the same circle
//   laying its colour, the two bots wander laying theirs, and the arena's counter keeps its
//   counts every frame and publishes the shares four times a second; the 99th percentile wants
//   to stay within twice the median, so the counting must never bunch up in one frame.
// - the game scene loaded and ready: `load_now` to the end of the first frame, in a fresh
//   engine (every asset read, the navigation mesh baked) and again in the same engine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "app/common/GameSetup.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/HidingSpotHolder.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedJoystick.h"

namespace {

constexpr float step_seconds = 1 / 60.f;
constexpr int game_scene = 1;
constexpr int all_bots_position = 10;
constexpr int paint_war_position = 7;

using Clock = std::chrono::steady_clock;

std::unique_ptr<bi::Engine> make_engine(std::string& why) {
    bi::GameSetupOptions options;
    options.content_root = bi::default_content_root();
    options.echo_log = false;
    options.seed = 7;
    return bi::make_game_engine(options, why);
}

// The game scene at `position`, its start tapped.
struct RunningLevel {
    int position = all_bots_position;
    const char* start_button = "Canvas/StartScreen/StartButtons/HideButton";
    std::unique_ptr<bi::Engine> engine;
    bi::FixedJoystick* stick = nullptr;
    bi::GameObject* revive = nullptr;
    int frame = 0;
    int starts = 0;
    int characters = 0;  // 0: as the level has them; else copies of a hider bot make up this many

    bool start(std::string& why) {
        if (!engine && !(engine = make_engine(why))) return false;
        bi::save_store(*engine).set_int("CurrentLevel", position);
        bi::save_store(*engine).set_int("InfiniteLevel", position - 1);
        if (!engine->scenes().load_now(game_scene))
            return why = engine->log().first(bi::LogLevel::error), false;
        engine->run_for(0.2, step_seconds);
        bi::GameObject* hide = engine->scene().object_at(start_button);
        bi::GameObject* joystick = engine->scene().object_at("Canvas/InGame/Joystick");
        revive = engine->scene().object_at("Canvas/InGame/ReviveScreen");
        if (!hide || !joystick || !revive || !hide->get_component<bi::Button>()) {
            why = std::string("the game scene lacks ") + start_button +
                  ", the joystick or the revive screen";
            return false;
        }
        hide->get_component<bi::Button>()->click();
        stick = joystick->get_component<bi::FixedJoystick>();
        frame = 0;
        ++starts;
        return stick != nullptr && add_characters(why);
    }

    // The player and the seeker beside the hider bots.
    static int characters_in_play() {
        return PlayerManager::Instance ? int(PlayerManager::Instance->hiders.size()) + 2 : 0;
    }

    // Copies of the first hider bot, spread over the level's hiding spots (a step beside each, in
    // turn), each joining the roster and starting as the level started the others.
    bool add_characters(std::string& why) {
        PlayerManager* players = PlayerManager::Instance.get();
        if (characters == 0) return true;
        if (!players || players->hiders.empty() || !players->hiders.front()) {
            why = "the level has no hider bot to copy";
            return false;
        }
        const bi::GameObject& original = players->hiders.front()->game_object();
        std::vector<glm::vec3> spots;
        if (HidingSpotHolder::Instance)
            for (const HidingSpot* spot :
                 HidingSpotHolder::Instance->game_object().get_components_in_children<HidingSpot>())
                spots.push_back(spot->transform().position());
        if (spots.empty()) spots.push_back(original.transform().position());
        for (int k = 0; characters_in_play() < characters; ++k) {
            const float angle = float(k) * 2.4f;
            const glm::vec3 at = spots[size_t(k) % spots.size()] +
                                 glm::vec3(std::cos(angle), 0, std::sin(angle)) * 1.5f;
            bi::GameObject& copy =
                engine->scene().instantiate(original, at, original.transform().rotation());
            Hider_Bot* bot = copy.get_component<Hider_Bot>();
            if (!bot) return why = "a copied hider bot lost its component", false;
            players->hiders.emplace_back(bot);
            bot->set_enabled(true);
            bot->OnStart();
        }
        return true;
    }

    bool over() const {
        return revive->active_in_hierarchy() || !UIManager::Instance ||
               UIManager::Instance->gameOver;
    }

    // A circle of about 6 s: the player keeps running, now and then through a spot.
    void steer() {
        const float angle = float(frame++) * step_seconds;
        stick->set_axes(std::cos(angle), std::sin(angle));
    }
};

double percentile(std::vector<double>& values, double p) {
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

void report(benchmark::State& state, std::vector<double>& micros) {
    const double median = percentile(micros, 0.5);
    const double p99 = percentile(micros, 0.99);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["p99_per_median"] = p99 / median;
    state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}

// This thread's processor time: on a busy machine the wall time of a step also holds the time
// other processes had the core, which the processor time leaves out.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The same work every time, about as long as a step and reading a megabyte as a step reads its
// scene: timed beside the steps, its own spread is what the machine adds to any work of that
// length (other processes sharing the core's caches, interrupts), the floor under the step's.
class FixedWork {
public:
    FixedWork() : values_(1 << 18, 1.f) {}
    void run() {
        float sum = 0;
        for (size_t i = 0; i < 24 * 1024; ++i) sum += values_[(i * 97) & (values_.size() - 1)];
        benchmark::DoNotOptimize(sum);
    }

private:
    std::vector<float> values_;
};

// Every step timed on its own, by the wall clock (the figure) and by this thread's processor
// time (reported as cpu_median_us and cpu_p99_us beside it), each followed by the fixed work
// (bound_median_us, bound_p99_per_median).
// False after reporting an error.
bool run_steps(benchmark::State& state, RunningLevel& level) {
    std::string why;
    if (!level.start(why)) return state.SkipWithError(why.c_str()), false;
    std::vector<double> micros, cpu_micros, bound_micros;
    micros.reserve(size_t(state.max_iterations));
    cpu_micros.reserve(size_t(state.max_iterations));
    bound_micros.reserve(size_t(state.max_iterations));
    FixedWork bound;
    for (auto _ : state) {
        if (level.over() && !level.start(why)) return state.SkipWithError(why.c_str()), false;
        level.steer();
        const double cpu_begin = thread_seconds();
        const auto begin = Clock::now();
        level.engine->step(step_seconds);
        const auto end = Clock::now();
        cpu_micros.push_back((thread_seconds() - cpu_begin) * 1e6);
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        const auto bound_begin = Clock::now();
        bound.run();
        bound_micros.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - bound_begin).count());
    }
    if (const std::string error = level.engine->log().first(bi::LogLevel::error); !error.empty())
        return state.SkipWithError(error.c_str()), false;
    report(state, micros);
    const double bound_median = percentile(bound_micros, 0.5);
    state.counters["bound_median_us"] = bound_median;
    state.counters["bound_p99_per_median"] = percentile(bound_micros, 0.99) / bound_median;
    state.counters["cpu_median_us"] = percentile(cpu_micros, 0.5);
    state.counters["cpu_p99_us"] = percentile(cpu_micros, 0.99);
    state.counters["starts"] = level.starts;
    return true;
}

void BM_LevelStep(benchmark::State& state) {
    RunningLevel level;
    run_steps(state, level);
}
// Five runs of 10,000 steps each; the median line of the counters is the figure.
BENCHMARK(BM_LevelStep)
    ->UseManualTime()
    ->Iterations(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_PaintWarStep(benchmark::State& state) {
    RunningLevel level;
    level.position = paint_war_position;
    level.start_button = "Canvas/StartScreen/StartButtons/PlayButton";
    run_steps(state, level);
}
BENCHMARK(BM_PaintWarStep)
    ->UseManualTime()
    ->Iterations(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The same step with 6 (the level as it is), 20 and 50 characters: the cost per step should
// grow no faster than the characters.
void BM_LevelStepCharacters(benchmark::State& state) {
    RunningLevel level;
    level.characters = int(state.range(0));
    if (!run_steps(state, level)) return;
    state.counters["characters"] = RunningLevel::characters_in_play();
    state.counters["median_us_per_character"] =
        state.counters["median_us"] / state.counters["characters"];
}
BENCHMARK(BM_LevelStepCharacters)
    ->Arg(6)
    ->Arg(20)
    ->Arg(50)
    ->UseManualTime()
    ->Iterations(5000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Arg 0: a fresh engine for every load (nothing cached); 1: loads again into one engine.
void BM_LoadGameScene(benchmark::State& state) {
    const bool again = state.range(0) == 1;
    std::string why;
    std::unique_ptr<bi::Engine> engine;
    std::vector<double> micros;
    for (auto _ : state) {
        if (!engine || !again) {
            engine.reset();
            if (!(engine = make_engine(why))) return state.SkipWithError(why.c_str());
            if (again && !engine->scenes().load_now(game_scene))
                return state.SkipWithError("first load refused");
        }
        const auto begin = Clock::now();
        const bool loaded = engine->scenes().load_now(game_scene);
        engine->step(step_seconds);
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        if (!loaded) return state.SkipWithError(engine->log().first(bi::LogLevel::error).c_str());
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    if (const std::string error = engine->log().first(bi::LogLevel::error); !error.empty())
        return state.SkipWithError(error.c_str());
    report(state, micros);
}
BENCHMARK(BM_LoadGameScene)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
