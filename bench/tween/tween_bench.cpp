// One frame's tween update with many running tweens: scales, local moves, rotations and
// punches on their own objects, looping for ever so none ends during the run. The figure is the
// tween stage alone (the system's after_late_update), not the rest of the frame.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace {

void update_running_tweens(benchmark::State& state) {
    bi::Engine engine(bi::EngineOptions{.echo_log = false});
    bi::TweenSystem& tweens = bi::install_tween(engine);
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        bi::GameObject& o = engine.scene().create("T" + std::to_string(i));
        const float d = 0.5f + 0.001f * float(i);
        switch (i % 4) {
            case 0:
                tweens.scale_to(&o, glm::vec3(2), d).loops(-1, bi::LoopType::yoyo);
                break;
            case 1:
                tweens.local_move_to(&o, {1, 2, 3}, d).ease(bi::Ease::in_out_sine).loops(-1);
                break;
            case 2:
                tweens.local_rotate_to(&o, {0, 180, 0}, d).ease(bi::Ease::linear).loops(-1);
                break;
            default:
                tweens.punch_scale(&o, glm::vec3(0.2f), d).loops(-1);
                break;
        }
    }
    engine.step(1 / 60.f);  // every tween has begun; the frame delta stays 1/60 s
    for (auto _ : state) tweens.after_late_update(engine);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(update_running_tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
