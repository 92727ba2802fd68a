/*
 * Holds a render target's pixels in main memory and copies them on the CPU. Both copy_from
 * overloads pass raw RGBA bytes to copy_pixels, which chooses a byte copy, nearest or bilinear
 * sampling from the sizes and the requested mode. Source columns are worked out once per copy, so
 * the inner loops use integers alone. read_into goes the other way and crops instead of scaling.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Texture2D.h"

namespace bi {

namespace {
// One destination column (or row) of a bilinear resample: the two source texels it lies
// between and the weight of the second, in 256ths.
struct Tap {
    int first, second;
    uint32_t weight;
};

// Maps each destination centre into source texel coordinates, clamped to the outer centres. Going
// from 2 texels to 4, the positions are 0, 0.25, 0.75 and 1, so the weights are 0, 64, 192 and 0.
// At the last texel second equals first, which keeps the read inside the source.
std::vector<Tap> bilinear_taps(int destination, int source) {
    std::vector<Tap> taps(static_cast<size_t>(destination));
    const float step = float(source) / float(destination);
    for (int i = 0; i < destination; ++i) {
        const float at = std::clamp((float(i) + 0.5f) * step - 0.5f, 0.f, float(source - 1));
        const int first = int(at);
        taps[size_t(i)] = {first, std::min(first + 1, source - 1),
                           uint32_t(std::lround((at - float(first)) * 256))};
    }
    return taps;
}

// The source texel whose area holds the destination texel's centre.
int nearest_texel(int i, int destination, int source) {
    // Integer form of (i + 0.5) * source / destination: going from 4 texels to 2 picks 1 and 3.
    // The 64-bit product keeps large sizes from overflowing.
    return std::min(source - 1, int((2 * int64_t(i) + 1) * source / (2 * int64_t(destination))));
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth_bits)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      depth_bits_(depth_bits),
      rgba_(size_t(width_) * size_t(height_) * 4, 0) {}

void RenderTexture::copy_from(const Texture2D& source, Sampling sampling) {
    copy_pixels(source.rgba().data(), source.width(), source.height(), sampling);
}

void RenderTexture::copy_from(const RenderTexture& source, Sampling sampling) {
    // memcpy must not get overlapping ranges, so a self-copy stops here and leaves the version as
    // it was.
    if (&source == this) return;
    copy_pixels(source.rgba_.data(), source.width_, source.height_, sampling);
}

void RenderTexture::copy_pixels(const uint8_t* source, int width, int height, Sampling sampling) {
    ++version_;
    if (width == width_ && height == height_) {
        std::memcpy(rgba_.data(), source, rgba_.size());
        return;
    }
    uint8_t* out = rgba_.data();
    const size_t source_row = size_t(width) * 4;
    if (sampling == Sampling::nearest) {
        std::vector<size_t> columns(static_cast<size_t>(width_));
        for (int x = 0; x < width_; ++x)
            columns[size_t(x)] = size_t(nearest_texel(x, width_, width)) * 4;
        for (int y = 0; y < height_; ++y) {
            const uint8_t* row = source + size_t(nearest_texel(y, height_, height)) * source_row;
            for (size_t column : columns) {
                std::memcpy(out, row + column, 4);
                out += 4;
            }
        }
        return;
    }
    const std::vector<Tap> columns = bilinear_taps(width_, width);
    const std::vector<Tap> rows = bilinear_taps(height_, height);
    for (const Tap& r : rows) {
        const uint8_t* low = source + size_t(r.first) * source_row;
        const uint8_t* high = source + size_t(r.second) * source_row;
        for (const Tap& c : columns) {
            const size_t a = size_t(c.first) * 4, b = size_t(c.second) * 4;
            for (size_t k = 0; k < 4; ++k) {
                // Each pair of weights sums to 256, so the two passes together scale by 65536;
                // adding 32768 before the shift rounds to nearest.
                const uint32_t bottom = low[a + k] * (256 - c.weight) + low[b + k] * c.weight;
                const uint32_t top = high[a + k] * (256 - c.weight) + high[b + k] * c.weight;
                *out++ = uint8_t((bottom * (256 - r.weight) + top * r.weight + 32768) >> 16);
            }
        }
    }
}

void RenderTexture::read_into(Texture2D& destination) const {
    const int w = std::min(width_, destination.width());
    const int h = std::min(height_, destination.height());
    uint8_t* out = destination.rgba_mut().data();
    // Rows lie back to back in both images only when the widths match; otherwise each row needs
    // its own offsets.
    if (w == width_ && w == destination.width()) {
        std::memcpy(out, rgba_.data(), size_t(w) * size_t(h) * 4);
        return;
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(out + size_t(y) * size_t(destination.width()) * 4,
                    rgba_.data() + size_t(y) * size_t(width_) * 4, size_t(w) * 4);
}

}  // namespace bi
