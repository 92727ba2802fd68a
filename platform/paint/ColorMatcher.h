#pragma once
// Which colour entry a texel counts for. A texel matches an entry when each of its red, green
// and blue bytes is within the tolerance of the entry's: |texel - entry| <= round(tolerance *
// 255) on the 0..255 byte scale, so a tolerance of 0.1 allows 26 steps either way. Alpha is not
// compared. A texel that matches several entries counts for the first of them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/PixelKernels.h"

namespace bi {

class ColorMatcher {
public:
    ColorMatcher() = default;
    ColorMatcher(const std::vector<Color>& colors, float tolerance);

    size_t size() const { return ranges_.size(); }
    // The entry a texel (four RGBA bytes) counts for, or -1.
    int match(const uint8_t* rgba) const;
    // Adds to counts[k] the covered texels of one 8x8 tile that count for entry k. `tile` is the
    // tile's bottom-left texel, `stride` the texture's width in texels.
    void count_tile(const uint8_t* tile, size_t stride, uint64_t covered, uint32_t* counts) const;

    friend bool operator==(const ColorMatcher&, const ColorMatcher&) = default;

private:
    std::vector<TileRange> ranges_;
    bool overlapping_ = false;  // some texel could match two entries
};

}  // namespace bi
