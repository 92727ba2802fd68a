// What the local test ads show in the world: the billboard stand-in's board, a yellow panel in
// a dark frame with striped ends, leaving its middle to the words the stand-in writes over it.

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/Sections.h"

namespace contentgen {

namespace {
using namespace shapes;

constexpr int width = 512, height = 128;
constexpr int frame = 8, stripe_band = 56, stripe = 16;
constexpr Rgba dark{28, 24, 40}, yellow{255, 214, 26};

Canvas test_billboard() {
    Canvas c(width, height, dark);
    c.fill(rounded_box({width / 2.f, height / 2.f}, {width / 2.f - frame, height / 2.f - frame}, 4),
           yellow);
    // Dark stripes at 45 degrees across each end band, clipped to the panel.
    const Shape panel =
        rounded_box({width / 2.f, height / 2.f}, {width / 2.f - frame, height / 2.f - frame}, 4);
    for (const float band_left : {float(frame), float(width - frame - stripe_band)}) {
        const Shape band =
            intersect(panel, rounded_box({band_left + stripe_band / 2.f, height / 2.f},
                                         {stripe_band / 2.f, height / 2.f}, 0));
        for (float x = band_left - height; x < band_left + stripe_band; x += 2 * stripe)
            c.fill(intersect(band, polygon({{x, 0},
                                            {x + stripe, 0},
                                            {x + stripe + height, height},
                                            {x + height, height}})),
                   dark);
    }
    return c;
}

}  // namespace

void add_test_ads(ContentSet& out) {
    out.add_png("textures/ads/test_billboard.png", test_billboard().texture());
}

}  // namespace contentgen
