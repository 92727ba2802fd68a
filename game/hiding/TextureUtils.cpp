// The comparison works on the textures' bytes. A byte b reads as exactly b / 255 in single
// precision, so the float tests of the judgement have exact byte forms:
// - opaque black, r² + g² + b² + (a − 1)² < 9.9999994e-11: the smallest non-zero term is
//   (1/255)², so only r = g = b = 0 and a = 255 pass;
// - |x − y| ≤ 0.1f for x = i/255, y = j/255 holds exactly when |i − j| ≤ 25 (checked for every
//   pair in the tests).
// That makes the judgement one branch-free pass over three byte arrays, four pixels a step.

#include "game/hiding/TextureUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Png.h"

using bi::Color;
using bi::Texture2D;

namespace {

constexpr int byte_tolerance = 25;
constexpr uint32_t opaque_black = 0xFFu << 24;  // bytes 0, 0, 0, 255 in memory order

// Pixels [first, last) one at a time.
void tally_scalar(const uint8_t* a, const uint8_t* b, const uint8_t* m, size_t first, size_t last,
                  TextureMatch& t) {
    for (size_t i = first; i < last; ++i) {
        uint32_t mask;
        std::memcpy(&mask, m + i * 4, 4);
        if (mask != opaque_black) continue;
        ++t.counted;
        bool same = true;
        for (int c = 0; c < 3; ++c)
            same = same && std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c])) <= byte_tolerance;
        t.matched += int(same);
    }
}

#if defined(__SSE2__)
// Four pixels per step: per-byte |a - b| from two saturating subtractions, "within" as
// (|a - b| - 25 saturated) == 0, the alpha byte forced to pass, then whole-pixel compares.
size_t tally_sse2(const uint8_t* a, const uint8_t* b, const uint8_t* m, size_t pixels,
                  TextureMatch& t) {
    const __m128i black = _mm_set1_epi32(int(opaque_black));
    const __m128i tolerance = _mm_set1_epi8(byte_tolerance);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    __m128i counted = zero, matched = zero;
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4) {
        const __m128i vm = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i * 4));
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i * 4));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i * 4));
        const __m128i marked = _mm_cmpeq_epi32(vm, black);
        const __m128i diff = _mm_or_si128(_mm_subs_epu8(va, vb), _mm_subs_epu8(vb, va));
        const __m128i over = _mm_andnot_si128(alpha, _mm_subs_epu8(diff, tolerance));
        const __m128i same = _mm_cmpeq_epi32(over, zero);
        counted = _mm_sub_epi32(counted, marked);  // each true lane is -1
        matched = _mm_sub_epi32(matched, _mm_and_si128(marked, same));
    }
    alignas(16) int32_t c[4], mt[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(c), counted);
    _mm_store_si128(reinterpret_cast<__m128i*>(mt), matched);
    t.counted += c[0] + c[1] + c[2] + c[3];
    t.matched += mt[0] + mt[1] + mt[2] + mt[3];
    return i;
}
#endif

}  // namespace

bool TextureUtils::CompareTexture(const Texture2D& texture1, const Texture2D& texture2,
                                  const Texture2D& validPixelMaskTexture, bi::Log& log) {
    if (texture1.width() != texture2.width())
        log.error("Both the textures are not of the same size  : " +
                  std::to_string(texture1.width()) + " : " + std::to_string(texture2.width()));
    const TextureMatch match = measure(texture1, texture2, validPixelMaskTexture);
    count = match.matched;
    totalCount = match.counted;
    log.info(std::to_string(match.percent()) + "%");
    return match.hidden();
}

TextureMatch TextureUtils::measure(const Texture2D& texture1, const Texture2D& texture2,
                                   const Texture2D& validPixelMaskTexture) {
    const uint8_t* a = texture1.rgba().data();
    const uint8_t* b = texture2.rgba().data();
    const uint8_t* m = validPixelMaskTexture.rgba().data();
    // Walk the reference; the other two must hold at least as many pixels (they are authored at
    // the same size; a smaller one ends the walk rather than reading past it).
    const size_t pixels = std::min({texture1.rgba().size(), texture2.rgba().size(),
                                    validPixelMaskTexture.rgba().size()}) /
                          4;
    TextureMatch tally;
    size_t done = 0;
#if defined(__SSE2__)
    done = tally_sse2(a, b, m, pixels, tally);
#endif
    tally_scalar(a, b, m, done, pixels, tally);
    return tally;
}

void TextureUtils::SetOutputPixels(const Color& color, Texture2D& output) {
    output.fill(color);
    output.apply();
}

void TextureUtils::SetOutputPixels(const Texture2D* mask, const Color& color, Texture2D& output) {
    if (!mask) return SetOutputPixels(color, output);
    for (int x = 0; x < output.width(); ++x)
        for (int y = 0; y < output.height(); ++y)
            if (mask->get_pixel(x, y).a != 0) output.set_pixel(x, y, color);
    output.apply();
}

std::shared_ptr<Texture2D> TextureUtils::MergeTextures(const Texture2D& img,
                                                       const Texture2D& overlay,
                                                       const Color& TransperantColor,
                                                       std::shared_ptr<Texture2D> combinedTexture) {
    if (combinedTexture) return combinedTexture;
    auto combined =
        std::make_shared<Texture2D>(img.width(), img.height(), bi::TextureFormat::RGBA32, true);
    for (int x = 0; x < overlay.width(); ++x)
        for (int y = 0; y < overlay.height(); ++y) {
            const bool both = overlay.get_pixel(x, y).a != 0 && img.get_pixel(x, y).a != 0;
            combined->set_pixel(x, y, both ? bi::colors::white : TransperantColor);
        }
    combined->apply();
    return combined;
}

void TextureUtils::SaveTexture(const Texture2D& texture) {
    const std::string file = engine().app().data_folder().string() + "/ImageTest.png";
    std::string why;
    if (!bi::write_png_file(texture, file, why))
        engine().log().error("Cannot save " + file + ": " + why);
}

void TextureUtils::reflect(bi::TypeBuilder<TextureUtils>&) {}
