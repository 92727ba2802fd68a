/*
 * Turns byte colours into the engine's floats and into hex text, blends them, and lists the colour
 * sets, whose bucket order ColorSet::single and ColorSet::primary rely on.
 */
#include "tools/contentgen/Palette.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

bi::Color Rgba::color() const {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

std::string Rgba::hex() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s = "#";
    auto put = [&](uint8_t v) {
        s += digits[v >> 4];
        s += digits[v & 15];
    };
    put(r);
    put(g);
    put(b);
    // Alpha is appended for a translucent colour alone: {0, 0, 0, 70} gives "#00000046", an opaque
    // black "#000000".
    if (a != 255) put(a);
    return s;
}

Rgba mix(Rgba a, Rgba b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) {
        // Clamping before the cast keeps a t outside 0 to 1 from wrapping the byte. Halfway from 0
        // to 255 is 127.5, which lround takes to 128.
        return uint8_t(std::lround(std::clamp(float(x) + (float(y) - float(x)) * t, 0.f, 255.f)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

std::vector<ColorSet> color_sets() {
    // The game's paint vocabulary (purple, orange, green, yellow, black) and two more; every pair
    // differs by more than the judgement's tolerance on some channel.
    constexpr Rgba purple{142, 68, 173}, orange{243, 156, 18}, green{39, 174, 96},
        yellow{241, 196, 15}, black{34, 34, 34}, blue{52, 120, 230}, pink{236, 72, 153},
        white = mask_colors::second;
    return {
        {"purple_orange", {purple, orange, white, green}},
        {"orange_blue", {orange, blue, white, pink}},
        {"green_pink", {green, pink, white, yellow}},
        {"yellow_purple", {yellow, purple, white, blue}},
        {"blue_yellow", {blue, yellow, white, black}},
        {"black_green", {black, green, white, orange}},
    };
}

}  // namespace contentgen
