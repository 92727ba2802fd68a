// The plain loops, the baseline vector width (16 bytes: SSE2 on x86-64, NEON on 64-bit ARM) and
// the choice between them and AVX2 (PixelKernelsAvx2.cpp, built only for x86-64).

#include "platform/render/PixelKernels.h"

#include <vector>

#include "platform/render/PixelKernelBodies.h"

namespace bi {

#if defined(BLENDIN_PIXEL_KERNELS_AVX2)
extern const PixelKernels avx2_pixel_kernels;
#endif

namespace {

PixelTally tally_scalar(const uint8_t* a, const uint8_t* b, const uint8_t* mask, size_t pixels,
                        uint32_t mask_word, uint8_t tolerance) {
    PixelTally t;
    tally_plain(a, b, mask, 0, pixels, mask_word, tolerance, t);
    return t;
}

void recolor_scalar(const uint8_t* from, uint8_t* to, size_t pixels, uint32_t match,
                    uint32_t replacement) {
    recolor_plain(from, to, 0, pixels, match, replacement);
}

// Texel by texel, each counting for the first range it lies in: with ranges that do not
// overlap that is the only one, so this answers for both kinds.
void count_tiles_scalar(const uint8_t* pixels, size_t stride, const uint32_t* origins, size_t tiles,
                        const TileRange* ranges, size_t entries, bool, uint8_t* counts) {
    for (size_t t = 0; t < tiles; ++t) {
        uint8_t* out = counts + t * entries;
        for (size_t k = 0; k < entries; ++k) out[k] = 0;
        for (size_t row = 0; row < 8; ++row)
            for (size_t column = 0; column < 8; ++column) {
                const uint8_t* texel = pixels + (origins[t] + row * stride + column) * 4;
                for (size_t k = 0; k < entries; ++k) {
                    bool inside = true;
                    for (int c = 0; c < 4; ++c)
                        inside = inside && uint8_t(texel[c] - ranges[k].lo[c]) <= ranges[k].span[c];
                    if (inside) {
                        ++out[k];
                        break;
                    }
                }
            }
    }
}

const PixelKernels scalar_kernels{"scalar", tally_scalar, recolor_scalar, count_tiles_scalar};

#if defined(__SSE2__) || defined(__ARM_NEON)
#if defined(__SSE2__)
constexpr const char* baseline_name = "SSE2";
#else
constexpr const char* baseline_name = "NEON";
#endif
const PixelKernels baseline_kernels{baseline_name, tally_vector<16>, recolor_vector<16>,
                                    count_tiles_vector<16>};
#endif

std::vector<const PixelKernels*> runnable_paths() {
    std::vector<const PixelKernels*> paths{&scalar_kernels};
#if defined(__SSE2__) || defined(__ARM_NEON)
    paths.push_back(&baseline_kernels);
#endif
#if defined(BLENDIN_PIXEL_KERNELS_AVX2)
    // Also checks that the system saves the wide registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) paths.push_back(&avx2_pixel_kernels);
#endif
    return paths;
}

const std::vector<const PixelKernels*>& paths() {
    static const std::vector<const PixelKernels*> runnable = runnable_paths();
    return runnable;
}

}  // namespace

const PixelKernels& kernels() {
    static const PixelKernels& best = *paths().back();
    return best;
}

std::span<const PixelKernels* const> every_path() {
    return paths();
}

}  // namespace bi
