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
    // Counts 8x8 tiles of one texture: tile t has its bottom-left texel `origins[t]` texels into
    // `pixels` (rows `stride` texels apart) and the texels `covered[t]` marks (bit row * 8 +
    // column); counts[t * size() + k] becomes how many of them count for entry k.
    void count_tiles(const uint8_t* pixels, size_t stride, const uint32_t* origins,
                     const uint64_t* covered, size_t tiles, uint8_t* counts) const;

    friend bool operator==(const ColorMatcher&, const ColorMatcher&) = default;

private:
    std::vector<TileRange> ranges_;
    bool overlapping_ = false;  // some texel could match two entries
};

}  // namespace bi
