// Per-frame dispatch: many enabled components with a trivial on_frame, one per object as in a
// real scene, so each call also pays for reaching a component that lives on its own.
// Goal: at most 5 ns per component for Scene::dispatch_frame. And the cost of unloading many.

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
    for (int i = 0; i < count; ++i)
        engine.scene().create("T" + std::to_string(i)).add_component<Ticker>();
    engine.step(0.02f);  // play begins; the components enter the dispatch list
    bi::Scene& scene = engine.scene();
    for (auto _ : state) scene.dispatch_frame();
    // The time of one component's call (an inverted rate, printed as a time).
    state.counters["per_component"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DispatchFrame)->Arg(10000)->Arg(1000)->Arg(100000);

// Unloading a scene of many objects, each with a component: every object goes through its
// destroyed hooks and leaves the scene's lists. Should grow linearly with the count.
void BM_UnloadScene(benchmark::State& state) {
    bi::Engine engine(bi::EngineOptions{.echo_log = false});
    engine.registry().add<Ticker>("Ticker");
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            bi::GameObject& o = engine.scene().create("T");
            o.add_component<Ticker>();
            engine.scene().create("child", &o);
        }
        state.ResumeTiming();
        engine.scene().unload_not_kept();
    }
    state.counters["per_object"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000);

}  // namespace
