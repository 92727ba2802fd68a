// Per-frame dispatch: many enabled components with a trivial on_frame, one per object as in a
// real scene, so each call also pays for reaching a component that lives on its own.
// Goal: at most 5 ns per component for Scene::dispatch_frame.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

struct Ticker : bi::Component {
    int ticks = 0;
    void on_frame() override { ++ticks; }
};

void BM_DispatchFrame(benchmark::State& state) {
    bi::Engine engine(bi::EngineOptions{.echo_log = false});
    engine.registry().add<Ticker>("Ticker");
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) engine.scene().create("T" + std::to_string(i)).add_component<Ticker>();
    engine.step(0.02f);  // play begins; the components enter the dispatch list
    bi::Scene& scene = engine.scene();
    for (auto _ : state) scene.dispatch_frame();
    // The time of one component's call (an inverted rate, printed as a time).
    state.counters["per_component"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DispatchFrame)->Arg(10000)->Arg(1000)->Arg(100000);

}  // namespace
