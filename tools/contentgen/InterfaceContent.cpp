// Interface sprites. Those an interface image tints (buttons, panel, joystick, bucket and roller
// icons) are drawn in white and light greys, so the tint shows as the colour with its shading;
// the star, the coin and the ad badge carry their own gold.

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/Sections.h"

namespace contentgen {

namespace {
using namespace shapes;

constexpr Rgba white{255, 255, 255}, lip{196, 200, 210}, shadow{0, 0, 0, 70}, outline{60, 64, 80};
constexpr Rgba gold{250, 196, 40}, gold_dark{200, 130, 10}, gold_light{255, 232, 140};

Canvas round_button() {
    Canvas c(128, 128);
    c.fill(circle({64, 60}, 58), shadow, 4);
    c.fill(circle({64, 62}, 58), lip);  // the lower lip shows below the face
    c.fill(circle({64, 67}, 55), white);
    return c;
}

Canvas panel() {
    Canvas c(128, 128);
    c.fill(rounded_box({64, 62}, {60, 58}, 24), shadow, 4);
    c.fill(rounded_box({64, 64}, {60, 60}, 24), lip);
    c.fill(rounded_box({64, 64}, {56, 56}, 20), white);
    return c;
}

Canvas star_sprite() {
    Canvas c(128, 128);
    c.fill(star({64, 62}, 60, 26, 5), gold_dark);
    c.fill(star({64, 62}, 50, 21, 5), gold);
    c.fill(intersect(star({64, 62}, 50, 21, 5), circle({52, 84}, 26)), gold_light);  // a highlight
    return c;
}

Canvas coin_icon() {
    Canvas c(128, 128);
    c.fill(circle({64, 64}, 60), gold_dark);
    c.fill(circle({64, 66}, 54), gold);
    c.fill(ring({64, 66}, 42, 4), gold_dark);
    c.fill(star({64, 66}, 26, 11, 5), gold_light);
    return c;
}

// The badge of a rewarded offer: its own gold, since the offer's readiness paints it white at
// full or faded alpha.
Canvas ad_badge() {
    Canvas c(128, 72);
    c.fill(rounded_box({64, 35}, {60, 32}, 16), shadow, 3);
    c.fill(rounded_box({64, 36}, {60, 32}, 16), gold_dark);
    c.fill(rounded_box({64, 38}, {56, 28}, 14), gold);
    return c;
}

Canvas joystick_background() {
    Canvas c(256, 256);
    c.fill(circle({128, 128}, 124), {0, 0, 0, 80});
    c.fill(ring({128, 128}, 120, 6), {255, 255, 255, 170});
    return c;
}

Canvas joystick_handle() {
    Canvas c(128, 128);
    c.fill(circle({64, 61}, 58), shadow, 4);
    c.fill(circle({64, 64}, 56), lip);
    c.fill(circle({64, 67}, 50), white);
    return c;
}

Canvas paint_bucket_icon() {
    Canvas c(128, 128);
    c.fill(subtract(ring({64, 74}, 38, 6), rounded_box({64, 50}, {60, 30}, 0)),
           outline);                                                  // the handle
    c.fill(polygon({{30, 12}, {98, 12}, {106, 78}, {22, 78}}), lip);  // the pail
    c.fill(polygon({{36, 18}, {92, 18}, {99, 72}, {29, 72}}), white);
    c.fill(ellipse({64, 78}, {42, 10}), outline);
    c.fill(ellipse({64, 78}, {37, 7}), white);  // the paint at the top
    return c;
}

Canvas roller_icon() {
    Canvas c(128, 128);
    c.fill(rounded_box({64, 96}, {50, 20}, 12), outline);
    c.fill(rounded_box({64, 96}, {45, 15}, 10), white);  // the drum
    c.fill(
        polygon(
            {{114, 96}, {120, 96}, {120, 64}, {70, 56}, {70, 50}, {64, 50}, {64, 62}, {114, 70}}),
        outline);
    c.fill(rounded_box({67, 28}, {9, 26}, 8), outline);  // the grip
    c.fill(rounded_box({67, 28}, {5, 22}, 5), lip);
    return c;
}
}  // namespace

void add_interface(ContentSet& out) {
    const std::pair<const char*, Canvas> sprites[] = {
        {"button_round", round_button()},
        {"panel", panel()},
        {"star", star_sprite()},
        {"coin_icon", coin_icon()},
        {"ad_badge", ad_badge()},
        {"joystick_background", joystick_background()},
        {"joystick_handle", joystick_handle()},
        {"paint_bucket_icon", paint_bucket_icon()},
        {"roller_icon", roller_icon()},
    };
    for (const auto& [name, picture] : sprites)
        out.add_png(std::string("textures/ui/") + name + ".png", picture.texture());
}

}  // namespace contentgen
