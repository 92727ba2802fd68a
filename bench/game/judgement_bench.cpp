// The hide judgement and the double-colour mask rebuild, each timed beside a copy of the bytes it
// reads in the same run (bench/BoundRatio.h), so the ratio holds on any machine.
//
// Copies used as bounds place their destination half a page off the source: a destination a
// whole number of pages away makes every load of the copy wait on the store before it (4 KB
// aliasing), which measures the allocator's placement and runs up to 14 times slower here.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/BoundRatio.h"
#include "game/hiding/Mask.h"
#include "game/hiding/TextureUtils.h"
#include "platform/core/Log.h"
#include "platform/render/PixelKernels.h"

namespace {

// A copy of `size` bytes from `source` into a buffer of its own, half a page off.
struct OffsetCopy {
    const uint8_t* source;
    size_t size;
    std::vector<uint8_t> buffer;
    uint8_t* target;
    OffsetCopy(const uint8_t* from, size_t n) : source(from), size(n), buffer(n + 4096) {
        target = buffer.data() + (uintptr_t(from) + 2048 - uintptr_t(buffer.data())) % 4096;
    }
    void operator()() {
        std::memcpy(target, source, size);
        benchmark::DoNotOptimize(target);
    }
};

struct Textures {
    bi::Texture2D reference, painted, checker;
    explicit Textures(int side) : reference(side, side), painted(side, side), checker(side, side) {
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

// The judgement at side x side (the game's characters are 256), beside copying its three inputs.
void BM_Judgement(benchmark::State& state) {
    Textures t(int(state.range(0)));
    bi::Log log(false);
    const size_t n = t.reference.rgba().size();
    OffsetCopy copies[] = {
        {t.reference.rgba().data(), n}, {t.painted.rgba().data(), n}, {t.checker.rgba().data(), n}};
    bench::time_against_bound(
        state,
        [&] {
            benchmark::DoNotOptimize(
                TextureUtils::CompareTexture(t.reference, t.painted, t.checker, log));
            log.clear();
        },
        [&] {
            for (OffsetCopy& copy : copies) copy();
        });
    state.SetLabel(bi::kernels().name);
}
BENCHMARK(BM_Judgement)
    ->Arg(128)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The tally alone on each path this processor runs, beside the same copies (256x256).
void BM_JudgementTallyByPath(benchmark::State& state) {
    const auto paths = bi::every_path();
    if (size_t(state.range(0)) >= paths.size())
        return state.SkipWithError("this processor lacks that path");
    const bi::PixelKernels& path = *paths[size_t(state.range(0))];
    Textures t(256);
    const size_t n = t.reference.rgba().size();
    OffsetCopy copies[] = {
        {t.reference.rgba().data(), n}, {t.painted.rgba().data(), n}, {t.checker.rgba().data(), n}};
    const uint8_t black_bytes[4] = {0, 0, 0, 255};
    uint32_t black;
    std::memcpy(&black, black_bytes, 4);
    bench::time_against_bound(
        state,
        [&] {
            benchmark::DoNotOptimize(path.tally(t.reference.rgba().data(), t.painted.rgba().data(),
                                                t.checker.rgba().data(), n / 4, black, 25));
        },
        [&] {
            for (OffsetCopy& copy : copies) copy();
        });
    state.SetLabel(path.name);
}
BENCHMARK(BM_JudgementTallyByPath)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
// Beside a plain copy of the template's 256 KB.
void BM_DoubleColorMask(benchmark::State& state) {
    Template t;
    std::shared_ptr<bi::Texture2D> last;
    OffsetCopy copy(t.texture.rgba().data(), t.texture.rgba().size());
    bench::time_against_bound(
        state,
        [&] {
            last = Mask::BuildDoubleColorMask(t.texture, primary, std::move(last));
            benchmark::DoNotOptimize(last.get());
        },
        copy);
    state.SetLabel(bi::kernels().name);
}
BENCHMARK(BM_DoubleColorMask)->UseManualTime()->Unit(benchmark::kMicrosecond);

// When a caller still holds the previous mask, the rebuild makes a new texture.
void BM_DoubleColorMaskWhilePreviousHeld(benchmark::State& state) {
    Template t;
    OffsetCopy copy(t.texture.rgba().data(), t.texture.rgba().size());
    bench::time_against_bound(
        state, [&] { benchmark::DoNotOptimize(Mask::BuildDoubleColorMask(t.texture, primary)); },
        copy);
}
BENCHMARK(BM_DoubleColorMaskWhilePreviousHeld)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The recolouring alone on each path this processor runs.
void BM_RecolorByPath(benchmark::State& state) {
    const auto paths = bi::every_path();
    if (size_t(state.range(0)) >= paths.size())
        return state.SkipWithError("this processor lacks that path");
    const bi::PixelKernels& path = *paths[size_t(state.range(0))];
    Template t;
    bi::Texture2D out(Mask::mask_size, Mask::mask_size);
    OffsetCopy copy(t.texture.rgba().data(), t.texture.rgba().size());
    bench::time_against_bound(
        state,
        [&] {
            path.recolor(t.texture.rgba().data(), out.rgba_mut().data(),
                         t.texture.rgba().size() / 4, 0xFF0000FFu, 0x12345678u);
            benchmark::DoNotOptimize(out.rgba().data());
        },
        copy);
    state.SetLabel(path.name);
}
BENCHMARK(BM_RecolorByPath)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
