// What the local audio-logo ad shows: a round badge with a speaker sending out two sound waves.
// Its sonic logo is among the sounds (SoundContent.cpp).

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/Sections.h"

namespace contentgen {

namespace {
using namespace shapes;

constexpr int side = 128;
constexpr glm::vec2 middle{64, 64};
constexpr Rgba white{255, 255, 255};

Canvas audio_logo() {
    Canvas c(side, side);
    const Shape badge = circle(middle, 58);
    c.fill(circle(middle + glm::vec2(0, -3), 58), {0, 0, 0, 80}, 4);  // its shadow
    c.fill(badge, {98, 52, 214});
    c.fill(intersect(badge, circle({64, 132}, 78)), {150, 110, 255, 110});  // light from above
    c.fill(ring(middle, 52, 2.5f), {255, 255, 255, 200});
    // The speaker: a box and its cone, facing right.
    c.fill(rounded_box({38, 64}, {7, 10}, 2), white);
    c.fill(polygon({{42, 56}, {60, 40}, {60, 88}, {42, 72}}), white);
    // Two waves, the right halves of rings round the cone's mouth.
    const Shape right_of_cone = polygon({{66, 0}, {side, 0}, {side, side}, {66, side}});
    c.fill(intersect(ring({60, 64}, 14, 3.5f), right_of_cone), white);
    c.fill(intersect(ring({60, 64}, 27, 3.5f), right_of_cone), white);
    return c;
}
}  // namespace

void add_audio_logo(ContentSet& out) {
    out.add_png("textures/ads/audio_logo.png", audio_logo().texture());
}

}  // namespace contentgen
