// Colour matching for the counters. A fully covered tile of at most max_tile_entries entries is
// counted by the pixel kernels at the processor's width (PixelKernels.h); partly covered tiles go
// texel by texel, through the same ranges.

#include "platform/paint/ColorMatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture2D.h"

namespace bi {

ColorMatcher::ColorMatcher(const std::vector<Color>& colors, float tolerance) {
    const int t = int(std::lround(std::clamp(tolerance, 0.f, 1.f) * 255.f));
    for (const Color& c : colors) {
        TileRange r{};
        for (int i = 0; i < 16; ++i) {
            const int k = i % 4, v = Texture2D::to_byte(c[k]);
            const int lo = k == 3 ? 0 : std::max(0, v - t),
                      hi = k == 3 ? 255 : std::min(255, v + t);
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
                meet =
                    meet && a_lo <= b_lo + ranges_[b].span[k] && b_lo <= a_lo + ranges_[a].span[k];
            }
            overlapping_ = overlapping_ || meet;
        }
}

int ColorMatcher::match(const uint8_t* rgba) const {
    for (size_t i = 0; i < ranges_.size(); ++i) {
        const TileRange& r = ranges_[i];
        if (uint8_t(rgba[0] - r.lo[0]) <= r.span[0] && uint8_t(rgba[1] - r.lo[1]) <= r.span[1] &&
            uint8_t(rgba[2] - r.lo[2]) <= r.span[2])
            return int(i);
    }
    return -1;
}

void ColorMatcher::count_tile(const uint8_t* tile, size_t stride, uint64_t covered,
                              uint32_t* counts) const {
    if (covered == ~uint64_t(0) && !ranges_.empty() && ranges_.size() <= max_tile_entries) {
        kernels().count_tile(tile, stride, ranges_.data(), ranges_.size(), overlapping_, counts);
        return;
    }
    for (uint64_t bits = covered; bits; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        const int k = match(tile + (size_t(bit / 8) * stride + size_t(bit % 8)) * 4);
        if (k >= 0) ++counts[k];
    }
}

}  // namespace bi
