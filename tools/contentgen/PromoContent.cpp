// Posters of our other games for the cross-promotion button: a portrait picture each, standing
// in for the promotional video where no video can be decoded.

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/Sections.h"

namespace contentgen {

namespace {
using namespace shapes;

constexpr int width = 180, height = 320;
constexpr Rgba white{255, 255, 255}, shadow{0, 0, 0, 70};

// A runner leaves a trail of paint across a track.
Canvas paint_runner() {
    Canvas c(width, height);
    c.vertical_gradient({{0, {255, 170, 60}}, {1, {255, 96, 120}}});
    c.fill(polygon({{40, 0}, {140, 0}, {104, 200}, {76, 200}}), {60, 50, 90});   // the track
    c.fill(polygon({{78, 0}, {102, 0}, {94, 150}, {86, 150}}), {60, 220, 160});  // the trail
    c.fill(ellipse({90, 170}, {18, 8}), shadow, 3);
    c.fill(rounded_box({90, 196}, {14, 24}, 10), white);  // the runner
    c.fill(circle({90, 232}, 13), white);
    return c;
}

// Coloured tiles slide into rows.
Canvas tidy_tiles() {
    Canvas c(width, height);
    c.vertical_gradient({{0, {40, 90, 200}}, {1, {110, 200, 255}}});
    const Rgba colours[] = {{255, 200, 60}, {255, 110, 110}, {120, 230, 140}, {200, 140, 255}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const glm::vec2 at(45 + col * 45, 70 + row * 45);
            c.fill(rounded_box(at + glm::vec2(0, -3), {19, 19}, 6), shadow, 3);
            c.fill(rounded_box(at, {18, 18}, 6), colours[(row + col) % 4]);
        }
    c.fill(rounded_box({90, 270}, {18, 18}, 6), white);  // the tile still falling
    return c;
}

// A blob bounces up a tower of ledges.
Canvas jelly_jump() {
    Canvas c(width, height);
    c.vertical_gradient({{0, {30, 160, 120}}, {1, {200, 255, 170}}});
    for (int i = 0; i < 5; ++i) {
        const float x = i % 2 == 0 ? 60.f : 120.f;
        c.fill(rounded_box({x, 30.f + i * 55.f}, {34, 7}, 4), {40, 70, 60});
    }
    c.fill(ellipse({120, 250}, {24, 20}), {255, 90, 160});  // the jelly
    c.fill(circle({112, 256}, 4), white);
    c.fill(circle({128, 256}, 4), white);
    return c;
}

}  // namespace

void add_promotions(ContentSet& out) {
    out.add_png("textures/promo/paint_runner.png", paint_runner().texture());
    out.add_png("textures/promo/tidy_tiles.png", tidy_tiles().texture());
    out.add_png("textures/promo/jelly_jump.png", jelly_jump().texture());
}

}  // namespace contentgen
