#pragma once
// The kernels' bodies, written once over the compiler's portable vector types of W bytes and
// compiled once per width in the file that fixes its instruction set (PixelKernels.cpp for the
// baseline, PixelKernelsAvx2.cpp with AVX2 enabled). Everything here has internal linkage, so
// the widths never meet in one function; nothing from a library template is called either, since
// the linker could keep the AVX2 file's copy of it for everyone. Each loop first steps pixel by
// pixel up to an aligned address (textures start 16 bytes into a page), then two vectors a step,
// then the tail.

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/render/PixelKernels.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif
#if defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace bi {
namespace {

inline uint32_t word_at(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

inline int byte_distance(uint8_t x, uint8_t y) {
    return x > y ? x - y : y - x;
}

void tally_plain(const uint8_t* a, const uint8_t* b, const uint8_t* mask, size_t first, size_t last,
                 uint32_t mask_word, uint8_t tolerance, PixelTally& t) {
    for (size_t i = first; i < last; ++i) {
        if (word_at(mask + i * 4) != mask_word) continue;
        const uint8_t* p = a + i * 4;
        const uint8_t* q = b + i * 4;
        ++t.counted;
        t.matched += byte_distance(p[0], q[0]) <= tolerance &&
                     byte_distance(p[1], q[1]) <= tolerance &&
                     byte_distance(p[2], q[2]) <= tolerance;
    }
}

void recolor_plain(const uint8_t* from, uint8_t* to, size_t first, size_t last, uint32_t match,
                   uint32_t replacement) {
    for (size_t i = first; i < last; ++i) {
        const uint32_t w = word_at(from + i * 4);
        const uint32_t out = w == match ? replacement : w;
        std::memcpy(to + i * 4, &out, 4);
    }
}

template <size_t W>
struct Lanes;
template <>
struct Lanes<16> {
    using u8 = uint8_t __attribute__((vector_size(16)));
    using u32 = uint32_t __attribute__((vector_size(16)));
};
template <>
struct Lanes<32> {
    using u8 = uint8_t __attribute__((vector_size(32)));
    using u32 = uint32_t __attribute__((vector_size(32)));
};

template <class V>
V load(const uint8_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Pixels before the first one at a W-aligned address of `p`.
template <size_t W>
size_t to_aligned(const uint8_t* p, size_t pixels) {
    const size_t gap = (W - uintptr_t(p) % W) % W;
    return gap % 4 || gap / 4 > pixels ? 0 : gap / 4;
}

template <size_t W>
PixelTally tally_vector(const uint8_t* a, const uint8_t* b, const uint8_t* mask, size_t pixels,
                        uint32_t mask_word, uint8_t tolerance) {
    using u8 = typename Lanes<W>::u8;
    using u32 = typename Lanes<W>::u32;
    constexpr size_t step = 2 * W / 4;
    PixelTally t;
    size_t i = to_aligned<W>(a, pixels);
    tally_plain(a, b, mask, 0, i, mask_word, tolerance, t);
    const u32 marked_word = u32{} + mask_word;
    constexpr uint8_t alpha_bytes[4] = {0, 0, 0, 255};
    const u32 alpha = u32{} + word_at(alpha_bytes);
    const u8 limit = u8{} + tolerance;
    // Each lane counts at most pixels / lanes; a texture has far fewer than 2^32 pixels per lane.
    u32 counted{}, matched{};
    auto one = [&](size_t at) {
        const u8 x = load<u8>(a + at * 4), y = load<u8>(b + at * 4);
        const u8 distance = (x > y ? x : y) - (x > y ? y : x);
        const u32 near = std::bit_cast<u32>(distance <= limit) | alpha;
        const u32 marked = std::bit_cast<u32>(load<u32>(mask + at * 4) == marked_word);
        counted -= marked;  // a true lane is all ones, that is -1
        matched -= marked & std::bit_cast<u32>(near == ~uint32_t(0));
    };
    for (; i + step <= pixels; i += step) {
        one(i);
        one(i + step / 2);
    }
    for (size_t k = 0; k < W / 4; ++k) {
        t.counted += counted[k];
        t.matched += matched[k];
    }
    tally_plain(a, b, mask, i, pixels, mask_word, tolerance, t);
    return t;
}

template <size_t W>
void recolor_vector(const uint8_t* from, uint8_t* to, size_t pixels, uint32_t match,
                    uint32_t replacement) {
    using u32 = typename Lanes<W>::u32;
    constexpr size_t step = 2 * W / 4;
    size_t i = to_aligned<W>(to, pixels);
    recolor_plain(from, to, 0, i, match, replacement);
    const u32 matching = u32{} + match, colour = u32{} + replacement;
    for (; i + step <= pixels; i += step) {
        u32 v0 = load<u32>(from + i * 4), v1 = load<u32>(from + i * 4 + W);
        v0 = v0 == matching ? colour : v0;
        v1 = v1 == matching ? colour : v1;
        std::memcpy(to + i * 4, &v0, W);
        std::memcpy(to + i * 4 + W, &v1, W);
    }
    recolor_plain(from, to, i, pixels, match, replacement);
}

// Colour counting over fully covered 8x8 tiles (ColorMatcher.h): per entry, a wrapping subtract
// takes every channel of a whole vector of texels to its offset in the entry's range, a
// saturating subtract of the range's span leaves zero exactly where it lies inside, and one
// compare keeps the texels whose four channels are all zero. Overlapping entries take a texel
// for the first of them only. One function per entry count and overlap, so the ranges and the
// running counts stay in registers over the whole batch of tiles.
// The 16 bytes over the whole vector, in registers (halves stored apart and read back whole would
// stall on the store).
template <size_t W>
typename Lanes<W>::u8 repeated_range(const uint8_t (&bytes)[16]) {
    const auto half = load<typename Lanes<16>::u8>(bytes);
    if constexpr (W == 16)
        return half;
    else
        return __builtin_shufflevector(half, half, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                       15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// max(a - b, 0) per byte: one instruction where the file's instruction set has it.
template <class V>
V saturating_sub(V a, V b) {
#if defined(__AVX2__)
    if constexpr (sizeof(V) == 32) return V(_mm256_subs_epu8(__m256i(a), __m256i(b)));
#endif
#if defined(__SSE2__)
    if constexpr (sizeof(V) == 16) return V(_mm_subs_epu8(__m128i(a), __m128i(b)));
#endif
#if defined(__ARM_NEON)
    if constexpr (sizeof(V) == 16) return V(vqsubq_u8(uint8x16_t(a), uint8x16_t(b)));
#endif
    return a - (a < b ? a : b);
}

// The sum of a vector's lanes.
template <class V>
uint32_t lane_sum(V v) {
    uint32_t sum = 0;
    for (size_t lane = 0; lane < sizeof(V) / 4; ++lane) sum += v[lane];
    return sum;
}

template <size_t W, bool Overlapping, size_t N>
void count_tiles_entries(const uint8_t* pixels, size_t stride, const uint32_t* origins,
                         size_t tiles, const TileRange* ranges, uint8_t* counts) {
    using u8 = typename Lanes<W>::u8;
    using u32 = typename Lanes<W>::u32;
    u8 lo[N], span[N];
    for (size_t k = 0; k < N; ++k) {
        lo[k] = repeated_range<W>(ranges[k].lo);
        span[k] = repeated_range<W>(ranges[k].span);
    }
    for (size_t t = 0; t < tiles; ++t) {
        const uint8_t* tile = pixels + size_t(origins[t]) * 4;
        u32 hits[N];
        for (size_t k = 0; k < N; ++k) hits[k] = u32{};
        for (int row = 0; row < 8; ++row) {
            const uint8_t* p = tile + size_t(row) * stride * 4;
            for (size_t part = 0; part < 32 / W; ++part) {
                const u8 v = load<u8>(p + part * W);
                u32 taken{};
#pragma GCC unroll 8  // the running counts must stay in registers, not go through memory
                for (size_t k = 0; k < N; ++k) {
                    const u8 outside = saturating_sub(u8(v - lo[k]), span[k]);
                    u32 hit = std::bit_cast<u32>(std::bit_cast<u32>(outside) == u32{});
                    if constexpr (Overlapping) {
                        hit &= ~taken;
                        taken |= hit;
                    }
                    hits[k] -= hit;  // a hit lane is all ones, that is -1
                }
            }
        }
        // A lane holds at most 16 hits and a tile at most 64 per entry: four entries' counts
        // share one sum of the lanes, a byte each.
        uint8_t* out = counts + t * N;
        for (size_t first = 0; first < N; first += 4) {
            u32 packed = hits[first];
            for (size_t k = first + 1; k < N && k < first + 4; ++k)
                packed += hits[k] << uint32_t(8 * (k - first));
            const uint32_t sums = lane_sum(packed);
            for (size_t k = first; k < N && k < first + 4; ++k)
                out[k] = uint8_t(sums >> (8 * (k - first)));
        }
    }
}

using TileCounter = void (*)(const uint8_t*, size_t, const uint32_t*, size_t, const TileRange*,
                             uint8_t*);

template <size_t W, bool Overlapping, class Entries>
struct TileCounters;
template <size_t W, bool Overlapping, size_t... N>
struct TileCounters<W, Overlapping, std::index_sequence<N...>> {
    static constexpr TileCounter by_entries[] = {&count_tiles_entries<W, Overlapping, N + 1>...};
};

template <size_t W>
void count_tiles_vector(const uint8_t* pixels, size_t stride, const uint32_t* origins, size_t tiles,
                        const TileRange* ranges, size_t entries, bool overlapping,
                        uint8_t* counts) {
    using Entries = std::make_index_sequence<max_tile_entries>;
    const TileCounter* counters = overlapping ? TileCounters<W, true, Entries>::by_entries
                                              : TileCounters<W, false, Entries>::by_entries;
    counters[entries - 1](pixels, stride, origins, tiles, ranges, counts);
}

}  // namespace
}  // namespace bi
