// The game scene loaded again into the same engine (the next level, a retry), as shipped but
// with 10, 20 or 40 levels under "Levels": `load_now` from the call to its return (the old
// objects gone, the new ones woken), the first frame after it timed apart. The sequence
// activates one level; every other level is built inactive, so what each adds is the cost of
// a level nobody plays in this load. The variants are written once to a temporary folder: the
// shipped levels (fewer: without some that no other object names; more: with renamed copies,
// the paths inside them following), the level list of the LevelManager to match.

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

namespace {

constexpr float step_seconds = 1 / 60.f;
constexpr double goal_ms_at_40 = 10;
constexpr int variant_scene = 100;

using Clock = std::chrono::steady_clock;

// Every string under `j` that names `from` or something inside it, renamed to `to`.
void rename_paths(nlohmann::json& j, const std::string& from, const std::string& to) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == from || s.rfind(from + "/", 0) == 0) j = to + s.substr(from.size());
    } else if (j.is_structured()) {
        for (auto& value : j) rename_paths(value, from, to);
    }
}

nlohmann::json* named(nlohmann::json& list, const std::string& name) {
    for (auto& o : list)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// The first component of `type` on `object` or under it.
nlohmann::json* component_under(nlohmann::json& object, const std::string& type) {
    if (object.contains("components"))
        for (auto& c : object["components"])
            if (c.is_object() && c.value("type", "") == type) return &c;
    if (object.contains("children"))
        for (auto& child : object["children"])
            if (nlohmann::json* found = component_under(child, type)) return found;
    return nullptr;
}

// The game scene with `count` levels, written beside the others of this run; its full path.
std::string write_variant(int count, std::string& why) {
    const auto source = bi::default_content_root() / "scenes/game.json";
    std::ifstream in(source);
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    nlohmann::json* levels = scene.is_object() ? named(scene["objects"], "Levels") : nullptr;
    nlohmann::json* managers = scene.is_object() ? named(scene["objects"], "Managers") : nullptr;
    if (!levels || !managers || !levels->contains("children")) {
        why = source.string() + ": no Levels or Managers object";
        return {};
    }
    nlohmann::json* manager = component_under(*managers, "LevelManager");
    nlohmann::json made = (*levels)["children"];
    if (!manager || made.size() < 2) {
        why = source.string() + ": no LevelManager, or fewer than two levels";
        return {};
    }
    // Fewer: the last levels that no other object names go. More: copies of the shipped levels
    // but the first (the tutorial's) in turn.
    (*levels)["children"] = nlohmann::json::array();
    (*manager)["levels"] = nlohmann::json::array();
    const std::string outside = scene.dump();
    for (size_t k = made.size(); made.size() > size_t(count) && k-- > 0;) {
        const std::string path = "\"Levels/" + made[k]["name"].get<std::string>();
        if (outside.find(path + "\"") == std::string::npos &&
            outside.find(path + "/") == std::string::npos)
            made.erase(k);
    }
    const nlohmann::json shipped = made;
    for (size_t k = shipped.size(); k < size_t(count); ++k) {
        nlohmann::json level = shipped[1 + (k - shipped.size()) % (shipped.size() - 1)];
        const std::string name = "Level" + std::to_string(k + 1);
        rename_paths(level, "Levels/" + level["name"].get<std::string>(), "Levels/" + name);
        level["name"] = name;
        made.push_back(std::move(level));
    }
    if (made.size() != size_t(count)) {
        why =
            source.string() + ": other objects name more than " + std::to_string(count) + " levels";
        return {};
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& level : made) list.push_back("Levels/" + level["name"].get<std::string>());
    (*levels)["children"] = std::move(made);
    (*manager)["levels"] = std::move(list);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("blendin-reload-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / ("game_" + std::to_string(count) + ".json");
    std::ofstream(file) << scene.dump();
    return file.string();
}

// This thread's processor time: on a busy machine the wall time also holds the time other
// processes had the core.
double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_ReloadLevels(benchmark::State& state) {
    const int count = int(state.range(0));
    std::string why;
    const std::string file = write_variant(count, why);
    if (file.empty()) return state.SkipWithError(why.c_str());
    bi::GameSetupOptions options;
    options.content_root = bi::default_content_root();
    options.echo_log = false;
    options.seed = 7;
    auto engine = bi::make_game_engine(options, why);
    if (!engine) return state.SkipWithError(why.c_str());
    bi::SceneLoader::register_scene(*engine, variant_scene, file);
    if (!engine->scenes().load_now(variant_scene)) return state.SkipWithError("first load refused");
    engine->step(step_seconds);
    std::vector<double> load_ms, cpu_ms, frame_ms;
    for (auto _ : state) {
        const double cpu_begin = thread_ms();
        const auto begin = Clock::now();
        const bool loaded = engine->scenes().load_now(variant_scene);
        const auto woken = Clock::now();
        cpu_ms.push_back(thread_ms() - cpu_begin);
        engine->step(step_seconds);
        const auto stepped = Clock::now();
        if (!loaded) return state.SkipWithError(engine->log().first(bi::LogLevel::error).c_str());
        const double seconds = std::chrono::duration<double>(woken - begin).count();
        state.SetIterationTime(seconds);
        load_ms.push_back(seconds * 1e3);
        frame_ms.push_back(std::chrono::duration<double, std::milli>(stepped - woken).count());
    }
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    if (const std::string error = engine->log().first(bi::LogLevel::error); !error.empty())
        return state.SkipWithError(error.c_str());
    const double ms = median(load_ms);
    state.counters["levels"] = count;
    state.counters["ms"] = ms;
    state.counters["cpu_ms"] = median(cpu_ms);
    state.counters["first_frame_ms"] = median(frame_ms);
    if (count == 40) {
        state.counters["goal_ms"] = goal_ms_at_40;
        state.SetLabel(ms <= goal_ms_at_40 ? "goal met (<= 10 ms at 40 levels)"
                                           : "goal not met (<= 10 ms at 40 levels)");
    }
}
BENCHMARK(BM_ReloadLevels)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
