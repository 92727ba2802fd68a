// Colour matching for the counters. A fully covered tile of at most max_tile_entries entries is
// counted by the pixel kernels at the processor's width (PixelKernels.h), a run of them per call;
// partly covered tiles go texel by texel, through the same ranges.

#include "platform/paint/ColorMatcher.h"

#include <algorithm>
#include <bit>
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

void ColorMatcher::count_tiles(const uint8_t* pixels, size_t stride, const uint32_t* origins,
                               const uint64_t* covered, size_t tiles, uint8_t* counts) const {
    const size_t n = ranges_.size();
    if (n == 0) return;
    const bool by_kernel = n <= max_tile_entries;
    for (size_t t = 0; t < tiles;) {
        // A run of whole tiles goes to the kernel in one call.
        size_t end = t;
        while (by_kernel && end < tiles && covered[end] == ~uint64_t(0)) ++end;
        if (end > t) {
            kernels().count_tiles(pixels, stride, origins + t, end - t, ranges_.data(), n,
                                  overlapping_, counts + t * n);
            t = end;
            continue;
        }
        uint8_t* out = counts + t * n;
        std::fill(out, out + n, 0);
        for (uint64_t bits = covered[t]; bits; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            const int k =
                match(pixels + (origins[t] + size_t(bit / 8) * stride + size_t(bit % 8)) * 4);
            if (k >= 0) ++out[k];
        }
        ++t;
    }
}

}  // namespace bi
