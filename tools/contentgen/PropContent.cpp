// The seeker and the small props (coin, paint bucket, roller, spray can). They share one palette
// texture of sixteen 16 x 16 swatches; each part of a prop samples the middle of its swatch, so a
// prop is flat-coloured per part and every prop material names the same picture.

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/MeshKit.h"
#include "tools/contentgen/Sections.h"

namespace contentgen {

namespace {
enum class Swatch {
    white,
    light_grey,
    metal,
    rubber,
    black,
    gold,
    dark_gold,
    wood,
    navy,
    skin,
    red,
    blue,
    green,
    yellow,
    glass,
    cap
};

constexpr Rgba swatch_colors[] = {
    {250, 250, 250}, {200, 202, 208}, {150, 156, 166}, {62, 62, 70},
    {20, 20, 26},    {250, 196, 40},  {214, 150, 20},  {150, 100, 60},
    {36, 48, 96},    {240, 200, 170}, {220, 50, 50},   {52, 120, 230},
    {39, 174, 96},   {241, 196, 15},  {168, 208, 232}, {24, 32, 70},
};

const std::string palette = "textures/props/palette.png";

Surface paint(Swatch s) {
    const int i = int(s);
    return Surface::swatch({(float(i % 4) * 16 + 8) / 64, (float(i / 4) * 16 + 8) / 64});
}

Canvas palette_texture() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) c.set(x, y, swatch_colors[(y / 16) * 4 + x / 16]);
    return c;
}

// About 2.2 m tall, facing +z, feet at the origin.
std::shared_ptr<bi::Mesh> seeker() {
    ModelBuilder m("seeker");
    m.capsule({0, 0.95f, 0}, {0, 1.45f, 0}, 0.36f, paint(Swatch::navy))
        .cylinder({0, 0.95f, 0}, {0, 1, 0}, 0.365f, 0.08f, paint(Swatch::black))
        .box({0.15f, 1.4f, 0.35f}, {0.08f, 0.1f, 0.02f}, paint(Swatch::gold))
        .sphere({0, 1.98f, 0}, 0.26f, paint(Swatch::skin))
        .cylinder({0, 2.18f, 0}, {0, 1, 0}, 0.265f, 0.12f, paint(Swatch::cap))
        .box({0, 2.13f, 0.24f}, {0.4f, 0.03f, 0.2f}, paint(Swatch::black));
    for (float side : {-1.f, 1.f}) {
        m.sphere({side * 0.09f, 2.0f, 0.23f}, 0.04f, paint(Swatch::black))
            .capsule({side * 0.5f, 0.85f, 0}, {side * 0.42f, 1.45f, 0}, 0.09f, paint(Swatch::navy))
            .capsule({side * 0.15f, 0.13f, 0}, {side * 0.15f, 0.8f, 0}, 0.13f,
                     paint(Swatch::rubber));
    }
    return m.build();
}

// Standing on its edge, centred on its origin, facing +z: it spins about y.
std::shared_ptr<bi::Mesh> coin() {
    return ModelBuilder("coin")
        .cylinder({0, 0, 0}, {0, 0, 1}, 0.3f, 0.06f, paint(Swatch::gold), 24)
        .cylinder({0, 0, 0}, {0, 0, 1}, 0.22f, 0.08f, paint(Swatch::dark_gold), 24)
        .build();
}

std::shared_ptr<bi::Mesh> paint_bucket() {
    ModelBuilder m("paint_bucket");
    // The rim is a wider band just under the top, so only its outer ring shows; the paint sits
    // a little above the top so the two never fight for the same depth.
    m.cylinder({0, 0.16f, 0}, {0, 1, 0}, 0.2f, 0.32f, paint(Swatch::metal))
        .cylinder({0, 0.3f, 0}, {0, 1, 0}, 0.212f, 0.03f, paint(Swatch::rubber))
        .cylinder({0, 0.325f, 0}, {0, 1, 0}, 0.185f, 0.012f, paint(Swatch::white))
        .box({0, 0.52f, 0}, {0.42f, 0.02f, 0.02f}, paint(Swatch::rubber));
    for (float side : {-1.f, 1.f})
        m.box({side * 0.2f, 0.42f, 0}, {0.02f, 0.2f, 0.02f}, paint(Swatch::rubber));
    return m.build();
}

// The drum lies along x at the origin; the handle rises above it.
std::shared_ptr<bi::Mesh> roller() {
    return ModelBuilder("roller")
        .cylinder({0, 0, 0}, {1, 0, 0}, 0.07f, 0.3f, paint(Swatch::white))
        .box({0.17f, 0.12f, 0}, {0.02f, 0.24f, 0.02f}, paint(Swatch::metal))
        .box({0.085f, 0.24f, 0}, {0.19f, 0.02f, 0.02f}, paint(Swatch::metal))
        .cylinder({0, 0.38f, 0}, {0, 1, 0}, 0.025f, 0.26f, paint(Swatch::red), 10)
        .build();
}

std::shared_ptr<bi::Mesh> spray_can() {
    return ModelBuilder("spray_can")
        .cylinder({0, 0.12f, 0}, {0, 1, 0}, 0.065f, 0.24f, paint(Swatch::red))
        .cylinder({0, 0.12f, 0}, {0, 1, 0}, 0.067f, 0.08f, paint(Swatch::white))  // the label
        .cylinder({0, 0.255f, 0}, {0, 1, 0}, 0.05f, 0.03f, paint(Swatch::metal))
        .cylinder({0, 0.28f, 0}, {0, 1, 0}, 0.018f, 0.03f, paint(Swatch::black), 10)
        .box({0, 0.285f, 0.02f}, {0.012f, 0.012f, 0.02f}, paint(Swatch::black))
        .build();
}
}  // namespace

void add_props(ContentSet& out) {
    out.add_png(palette, palette_texture().texture());
    out.add_obj("meshes/seeker.obj", *seeker());
    out.add_material("materials/seeker.json",
                     {"Seeker", {255, 255, 255}, palette, "outline", {16, 16, 24}, 0.025f});
    const std::pair<const char*, std::shared_ptr<bi::Mesh>> props[] = {
        {"coin", coin()},
        {"paint_bucket", paint_bucket()},
        {"roller", roller()},
        {"spray_can", spray_can()}};
    for (const auto& [name, mesh] : props) {
        out.add_obj(std::string("meshes/") + name + ".obj", *mesh);
        out.add_material(std::string("materials/") + name + ".json",
                         {name, {255, 255, 255}, palette});
    }
}

}  // namespace contentgen
