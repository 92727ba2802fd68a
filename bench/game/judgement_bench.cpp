// The hide judgement and the double-colour mask rebuild on 256x256 textures, each beside the
// copy of the bytes it reads, so the ratio holds on any machine.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/hiding/TextureUtils.h"
#include "platform/core/Log.h"

namespace {

constexpr int side = 256;

struct Textures {
    bi::Texture2D reference{side, side}, painted{side, side}, checker{side, side};
    Textures() {
        auto& r = reference.rgba_mut();
        auto& p = painted.rgba_mut();
        auto& c = checker.rgba_mut();
        for (size_t i = 0; i < r.size(); ++i) {
            r[i] = uint8_t(i * 7);
            p[i] = uint8_t(i * 7 + (i % 5) * 9);
            c[i] = (i % 4 == 3) ? 255 : ((i / 4) % 3 == 0 ? 0 : 200);
        }
    }
};

void BM_Judgement(benchmark::State& state) {
    Textures t;
    bi::Log log(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextureUtils::CompareTexture(t.reference, t.painted, t.checker, log));
        log.clear();
    }
}
BENCHMARK(BM_Judgement);

// The bound: copying the 768 KB the judgement reads.
void BM_CopyJudgementInput(benchmark::State& state) {
    Textures t;
    std::vector<uint8_t> out(t.reference.rgba().size() * 3);
    for (auto _ : state) {
        const size_t n = t.reference.rgba().size();
        std::memcpy(out.data(), t.reference.rgba().data(), n);
        std::memcpy(out.data() + n, t.painted.rgba().data(), n);
        std::memcpy(out.data() + 2 * n, t.checker.rgba().data(), n);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyJudgementInput);

}  // namespace
