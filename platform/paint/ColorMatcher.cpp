// Colour matching for the counters. A fully covered tile is counted 16 bytes (4 texels) at a
// time with the compiler's portable vector types (SSE2 here, NEON on phones): per entry, a
// wrapping subtract and an unsigned compare test every channel of four texels at once, and one
// more compare keeps the texels whose four channels all passed. Partly covered tiles go texel by
// texel, through the same ranges.

#include "platform/paint/ColorMatcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/render/Texture2D.h"

namespace bi {

namespace {

using u8x16 = uint8_t __attribute__((vector_size(16)));
using u32x4 = uint32_t __attribute__((vector_size(16)));

constexpr size_t vector_entries = 8;  // more entries than this are counted texel by texel

u8x16 load(const uint8_t* p) {
    u8x16 v;
    std::memcpy(&v, p, 16);
    return v;
}

}  // namespace

// One kernel per entry count and overlap, so the ranges and the running counts stay in registers.
template <bool Overlapping, size_t... N>
constexpr auto ColorMatcher::full_tile_kernels(std::index_sequence<N...>) {
    using Kernel = void (ColorMatcher::*)(const uint8_t*, size_t, uint32_t*) const;
    return std::array<Kernel, sizeof...(N)>{&ColorMatcher::count_full_tile<Overlapping, N + 1>...};
}

ColorMatcher::ColorMatcher(const std::vector<Color>& colors, float tolerance) {
    const int t = int(std::lround(std::clamp(tolerance, 0.f, 1.f) * 255.f));
    for (const Color& c : colors) {
        Range r{};
        for (int i = 0; i < 16; ++i) {
            const int k = i % 4, v = Texture2D::to_byte(c[k]);
            const int lo = k == 3 ? 0 : std::max(0, v - t), hi = k == 3 ? 255 : std::min(255, v + t);
            r.lo[i] = uint8_t(lo);
            r.span[i] = uint8_t(hi - lo);
        }
        ranges_.push_back(r);
    }
    for (size_t a = 0; a < ranges_.size(); ++a)
        for (size_t b = a + 1; b < ranges_.size(); ++b) {
            bool meet = true;
            for (int k = 0; k < 3; ++k) {
                const int a_lo = ranges_[a].lo[k], b_lo = ranges_[b].lo[k];
                meet = meet && a_lo <= b_lo + ranges_[b].span[k] && b_lo <= a_lo + ranges_[a].span[k];
            }
            overlapping_ = overlapping_ || meet;
        }
}

int ColorMatcher::match(const uint8_t* rgba) const {
    for (size_t i = 0; i < ranges_.size(); ++i) {
        const Range& r = ranges_[i];
        if (uint8_t(rgba[0] - r.lo[0]) <= r.span[0] && uint8_t(rgba[1] - r.lo[1]) <= r.span[1] &&
            uint8_t(rgba[2] - r.lo[2]) <= r.span[2])
            return int(i);
    }
    return -1;
}

template <bool Overlapping, size_t N>
void ColorMatcher::count_full_tile(const uint8_t* tile, size_t stride, uint32_t* counts) const {
    u8x16 lo[N], span[N];
    u32x4 hits[N];
    for (size_t k = 0; k < N; ++k) {
        lo[k] = load(ranges_[k].lo);
        span[k] = load(ranges_[k].span);
        hits[k] = u32x4{};
    }
    for (int row = 0; row < 8; ++row) {
        const uint8_t* p = tile + size_t(row) * stride * 4;
        for (int half = 0; half < 2; ++half) {
            const u8x16 v = load(p + half * 16);
            u32x4 taken{};
#pragma GCC unroll 8  // the running counts must stay in registers, not go through memory
            for (size_t k = 0; k < N; ++k) {
                // Every byte in range gives 0xff; a texel matches when its four bytes do.
                const auto inside = std::bit_cast<u32x4>(u8x16(v - lo[k]) <= span[k]);
                auto hit = std::bit_cast<u32x4>(inside == ~uint32_t(0));
                if constexpr (Overlapping) {
                    hit &= ~taken;
                    taken |= hit;
                }
                hits[k] -= hit;  // a hit lane is all ones, that is -1
            }
        }
    }
    for (size_t k = 0; k < N; ++k) counts[k] += hits[k][0] + hits[k][1] + hits[k][2] + hits[k][3];
}

void ColorMatcher::count_tile(const uint8_t* tile, size_t stride, uint64_t covered, uint32_t* counts) const {
    static constexpr auto separate = full_tile_kernels<false>(std::make_index_sequence<vector_entries>());
    static constexpr auto overlapping = full_tile_kernels<true>(std::make_index_sequence<vector_entries>());
    if (covered == ~uint64_t(0) && !ranges_.empty() && ranges_.size() <= vector_entries) {
        (this->*(overlapping_ ? overlapping : separate)[ranges_.size() - 1])(tile, stride, counts);
        return;
    }
    for (uint64_t bits = covered; bits; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        const int k = match(tile + (size_t(bit / 8) * stride + size_t(bit % 8)) * 4);
        if (k >= 0) ++counts[k];
    }
}

}  // namespace bi
