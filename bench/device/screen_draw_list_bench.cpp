// The list the window draws over the world each frame (ScreenDrawList.h), for the game's start
// screen at 540x960: every canvas's elements, with and without the cross-promotion poster playing
// and spliced in its place among them. Headless: no display needed.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/common/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/device/ScreenDrawList.h"

namespace {

void ScreenDrawListOfTheStartScreen(benchmark::State& state) {
    bi::GameSetupOptions options;
    options.content_root = bi::default_content_root();
    options.echo_log = false;
    std::string why;
    auto engine = bi::make_game_engine(options, why);
    if (!engine || !engine->scenes().load_now(1)) return state.SkipWithError(why.c_str());
    engine->run_for(0.5f, 1 / 60.f);
    const std::vector<std::string> videos =
        state.range(0) ? std::vector<std::string>{"Canvas/StartScreen/CrossPromo/Video"}
                       : std::vector<std::string>{};
    size_t entries = 0;
    for (auto _ : state) {
        const bi::ScreenDrawList list = bi::screen_draw_list(*engine, videos);
        entries = list.entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(ScreenDrawListOfTheStartScreen)->Arg(0)->Arg(1)->ArgName("poster");

}  // namespace
