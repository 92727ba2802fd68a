#pragma once
// Byte kernels over RGBA textures at the processor's vector width: the hide judgement's tally,
// the mask recolour and the colour counters' tile count. Each path gives the same
// answers to the bit: `kernels()` picks the widest one this processor runs when first asked
// (AVX2, else SSE2 on x86-64; NEON on 64-bit ARM; plain loops elsewhere), and `every_path()`
// lists all that it runs, so a test can hold them side by side.

#include <cstddef>
#include <cstdint>
#include <span>

namespace bi {

// Pixels whose mask word matched, and of those the ones whose red, green and blue bytes each lie
// within the tolerance of the other image's (alpha ignored).
struct PixelTally {
    int64_t counted = 0;
    int64_t matched = 0;
    friend bool operator==(const PixelTally&, const PixelTally&) = default;
};

// One colour entry's byte ranges for counting: byte b of a texel lies in range when
// uint8_t(b - lo) <= span, the texel's four bytes repeated over 16.
struct TileRange {
    uint8_t lo[16];
    uint8_t span[16];
    friend bool operator==(const TileRange&, const TileRange&) = default;
};
constexpr size_t max_tile_entries = 8;

struct PixelKernels {
    const char* name;
    // Over `pixels` pixels of three images: the pixels of `mask` equal to `mask_word` (four bytes
    // in memory order, read as one native word) are counted, and matched where |a - b| <=
    // `tolerance` on bytes 0, 1 and 2.
    PixelTally (*tally)(const uint8_t* a, const uint8_t* b, const uint8_t* mask, size_t pixels,
                        uint32_t mask_word, uint8_t tolerance);
    // Copies `pixels` pixels from `from` to `to` (which must not overlap), each pixel word equal to
    // `match` written as `replacement` instead.
    void (*recolor)(const uint8_t* from, uint8_t* to, size_t pixels, uint32_t match,
                    uint32_t replacement);
    // Counts whole 8x8 tiles of one texture: tile t has its bottom-left texel `origins[t]` texels
    // into `pixels` (rows `stride` texels apart), and counts[t * entries + k] becomes the number
    // of its texels whose four bytes lie in ranges[k]; with `overlapping`, a texel counts only
    // for the first range it lies in. 1 <= entries <= max_tile_entries.
    void (*count_tiles)(const uint8_t* pixels, size_t stride, const uint32_t* origins, size_t tiles,
                        const TileRange* ranges, size_t entries, bool overlapping, uint8_t* counts);
};

const PixelKernels& kernels();
// Every path this processor runs, the plain loops first and the one `kernels()` picks last.
std::span<const PixelKernels* const> every_path();

}  // namespace bi
