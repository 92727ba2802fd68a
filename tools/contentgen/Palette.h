#pragma once
// Colours of the generated content, held as bytes so that masks carry exact values (a template's
// red must be exactly 255, 0, 0, 255), and the level colour sets: the paint buckets a level offers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace contentgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
    bi::Color color() const;
    std::string hex() const;  // "#RRGGBB", or "#RRGGBBAA" when not opaque
};

// The straight mix of two colours, `t` = 0 giving `a`.
Rgba mix(Rgba a, Rgba b, float t);

// The values the masks are made of.
namespace mask_colors {
inline constexpr Rgba judged{0, 0, 0, 255};  // checker mask: this pixel is compared
inline constexpr Rgba not_judged{255, 255, 255, 255};
inline constexpr Rgba primary{255, 0, 0, 255};  // template: becomes the level's primary colour
inline constexpr Rgba second{255, 255, 255,
                             255};  // template: the other colour, a bucket of every set
inline constexpr Rgba unused{128, 128, 128, 255};  // templates and single masks outside the regions
}  // namespace mask_colors

// A level's paint buckets, in the order of the level's colour list: 0 is the colour of its
// single-colour spots, 1 its primary colour (what a template's red becomes), 2 white (the
// templates' other colour), 3 a colour no mask asks for.
struct ColorSet {
    std::string name;
    std::vector<Rgba> buckets;
    Rgba single() const { return buckets[0]; }
    Rgba primary() const { return buckets[1]; }
};

std::vector<ColorSet> color_sets();

}  // namespace contentgen
