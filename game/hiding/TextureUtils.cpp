// The comparison works on the textures' bytes. A byte b reads as exactly b / 255 in single
// precision, so the float tests of the judgement have exact byte forms:
// - opaque black, r² + g² + b² + (a − 1)² < 9.9999994e-11: the smallest non-zero term is
//   (1/255)², so only r = g = b = 0 and a = 255 pass;
// - |x − y| ≤ 0.1f for x = i/255, y = j/255 holds exactly when |i − j| ≤ 25 (checked for every
//   pair in the tests).
// That makes the judgement one pass of the byte tally over three arrays.

#include "game/hiding/TextureUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/PixelKernels.h"
#include "platform/render/Png.h"

using bi::Color;
using bi::Texture2D;

namespace {

constexpr uint8_t byte_tolerance = 25;
constexpr uint8_t opaque_black[4] = {0, 0, 0, 255};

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
    uint32_t black;
    std::memcpy(&black, opaque_black, 4);
    const bi::PixelTally tally = bi::kernels().tally(a, b, m, pixels, black, byte_tolerance);
    return {int(tally.matched), int(tally.counted)};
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
