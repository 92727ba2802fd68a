// Timed sequences: the cost of one resume of a sequence that loops on next_frame, through
// Scheduler::update (driven by Engine::step, which is what advances the frame count). The empty
// step is measured alongside, so its share can be told apart.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

struct Looper : bi::Component {
    long resumes = 0;
    bi::Sequence Loop() {
        for (;;) {
            ++resumes;
            co_await bi::next_frame();
        }
    }
};

void BM_SequenceResume(benchmark::State& state) {
    bi::Engine engine(bi::EngineOptions{.echo_log = false});
    engine.registry().add<Looper>("Looper");  // registered: no frame hooks to dispatch
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        Looper& l = engine.scene().create("L" + std::to_string(i)).add_component<Looper>();
        l.start_sequence(l.Loop());
    }
    engine.step(0.02f);
    for (auto _ : state) engine.step(0.02f);
    // The time of one resume (an inverted rate, printed as a time).
    state.counters["per_resume"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResume)->Arg(1)->Arg(100)->Arg(10000);

void BM_EmptyStep(benchmark::State& state) {
    bi::Engine engine(bi::EngineOptions{.echo_log = false});
    for (auto _ : state) engine.step(0.02f);
}
BENCHMARK(BM_EmptyStep);

}  // namespace
