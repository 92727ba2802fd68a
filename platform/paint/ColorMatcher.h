#pragma once
// Which colour entry a texel counts for. A texel matches an entry when each of its red, green
// and blue bytes is within the tolerance of the entry's: |texel - entry| <= round(tolerance *
// 255) on the 0..255 byte scale, so a tolerance of 0.1 allows 26 steps either way. Alpha is not
// compared. A texel that matches several entries counts for the first of them.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Color.h"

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
    // A byte b lies in the range when uint8_t(b - lo) <= span; the bytes of one texel (RGBA) are
    // repeated over 16 bytes, four texels at a time.
    struct Range {
        uint8_t lo[16];
        uint8_t span[16];
        friend bool operator==(const Range&, const Range&) = default;
    };
    template <bool Overlapping, size_t N>
    void count_full_tile(const uint8_t* tile, size_t stride, uint32_t* counts) const;
    template <bool Overlapping, size_t... N>
    static constexpr auto full_tile_kernels(std::index_sequence<N...>);

    std::vector<Range> ranges_;
    bool overlapping_ = false;  // some texel could match two entries
};

}  // namespace bi
