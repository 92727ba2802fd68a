// The hide judgement and the double-colour mask rebuild on 256x256 textures, each beside the
// copy of the bytes it reads, so the ratio holds on any machine.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/hiding/Mask.h"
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

// The bound: copying the 768 KB the judgement reads, each destination half a page off its source
// (see the template copy below for why).
void BM_CopyJudgementInput(benchmark::State& state) {
    Textures t;
    const size_t n = t.reference.rgba().size();
    std::vector<uint8_t> out(n * 3 + 3 * 4096);
    const uint8_t* sources[] = {t.reference.rgba().data(), t.painted.rgba().data(), t.checker.rgba().data()};
    uint8_t* targets[3];
    for (int k = 0; k < 3; ++k) {
        uint8_t* base = out.data() + size_t(k) * (n + 4096);
        targets[k] = base + (uintptr_t(sources[k]) + 2048 - uintptr_t(base)) % 4096;
    }
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) std::memcpy(targets[k], sources[k], n);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyJudgementInput);

}  // namespace

// The double-colour mask rebuild: a new 256x256 texture recoloured from a template a third of
// whose pixels are opaque red, beside a plain copy of the template's 256 KB.
namespace {

struct Template {
    bi::Texture2D texture{Mask::mask_size, Mask::mask_size};
    Template() {
        auto& bytes = texture.rgba_mut();
        for (size_t i = 0; i < bytes.size(); i += 4) {
            const bool red = (i / 4) % 3 == 0;
            bytes[i] = red ? 255 : uint8_t(i * 7);
            bytes[i + 1] = red ? 0 : uint8_t(i * 3);
            bytes[i + 2] = red ? 0 : uint8_t(i * 5);
            bytes[i + 3] = 255;
        }
    }
};

const bi::Color primary{0.9f, 0.3f, 0.1f, 1};

// As the game asks: each request hands back the previous mask, which its callers let go of.
void BM_DoubleColorMask(benchmark::State& state) {
    Template t;
    std::shared_ptr<bi::Texture2D> last;
    for (auto _ : state) {
        last = Mask::BuildDoubleColorMask(t.texture, primary, std::move(last));
        benchmark::DoNotOptimize(last.get());
    }
}
BENCHMARK(BM_DoubleColorMask);

// When a caller still holds the previous mask, the rebuild makes a new texture.
void BM_DoubleColorMaskWhilePreviousHeld(benchmark::State& state) {
    Template t;
    for (auto _ : state) benchmark::DoNotOptimize(Mask::BuildDoubleColorMask(t.texture, primary));
}
BENCHMARK(BM_DoubleColorMaskWhilePreviousHeld);

// The bound: a plain copy of the template's 256 KB. The destination sits half a page off the
// source, as most fresh allocations do: one a whole number of pages away makes every load of the
// copy wait on the store before it (4 KB aliasing), which measures the allocator's placement and
// runs up to 14 times slower on this machine.
void BM_CopyDoubleColorTemplate(benchmark::State& state) {
    Template t;
    const uint8_t* source = t.texture.rgba().data();
    std::vector<uint8_t> out(t.texture.rgba().size() + 4096);
    const size_t offset = (uintptr_t(source) + 2048 - uintptr_t(out.data())) % 4096;
    for (auto _ : state) {
        std::memcpy(out.data() + offset, source, t.texture.rgba().size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyDoubleColorTemplate);

// The rebuild by the size below which the recolouring stays on the calling thread: the first
// argument runs it serially, the others split it over the pool in halves of the threshold.
void BM_DoubleColorMaskBySerialThreshold(benchmark::State& state) {
    Template t;
    const int serial_below = int(state.range(0));
    std::shared_ptr<bi::Texture2D> last;
    for (auto _ : state) {
        last = Mask::BuildDoubleColorMask(t.texture, primary, std::move(last), serial_below);
        benchmark::DoNotOptimize(last.get());
    }
}
BENCHMARK(BM_DoubleColorMaskBySerialThreshold)
    ->Arg(1 << 30)
    ->Arg(65536)
    ->Arg(32768)
    ->Arg(16384)
    ->Arg(8192)
    ->Arg(4096);

}  // namespace
