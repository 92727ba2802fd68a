// The read-back the hide judgement makes (a texture copied into a render target and read back
// into CPU memory), beside a plain memcpy of the same 256 KB in the same run, and a resampling
// copy for the case where sizes differ.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace {

constexpr int side = 256;
constexpr size_t bytes = size_t(side) * side * 4;

bi::Texture2D patterned(int width, int height) {
    bi::Texture2D t(width, height);
    for (size_t i = 0; i < t.rgba().size(); ++i) t.rgba_mut()[i] = uint8_t(i * 31);
    return t;
}

void BM_RenderTextureCopyAndReadBack(benchmark::State& state) {
    const bi::Texture2D source = patterned(side, side);
    bi::RenderTexture target(side, side, 32);
    bi::Texture2D back(side, side);
    for (auto _ : state) {
        target.copy_from(source);
        target.read_into(back);
        benchmark::DoNotOptimize(back.rgba().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_RenderTextureCopyAndReadBack);

void BM_Memcpy256K(benchmark::State& state) {
    const std::vector<uint8_t> source(bytes, 7);
    std::vector<uint8_t> destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Memcpy256K);

void BM_RenderTextureBilinear512To256(benchmark::State& state) {
    const bi::Texture2D source = patterned(2 * side, 2 * side);
    bi::RenderTexture target(side, side);
    for (auto _ : state) {
        target.copy_from(source, bi::Sampling::bilinear);
        benchmark::DoNotOptimize(target.rgba().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_RenderTextureBilinear512To256);

}  // namespace
