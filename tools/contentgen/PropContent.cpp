// The small props (coin, paint bucket, spray can) and the props' palette texture (see
// PropPalette.h); the seeker's looks and the other store items are StoreContent.cpp's.

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/MeshKit.h"
#include "tools/contentgen/PropPalette.h"
#include "tools/contentgen/Sections.h"

namespace contentgen {

namespace {
constexpr Rgba swatch_colors[] = {
    {250, 250, 250}, {200, 202, 208}, {150, 156, 166}, {62, 62, 70},
    {20, 20, 26},    {250, 196, 40},  {214, 150, 20},  {150, 100, 60},
    {36, 48, 96},    {240, 200, 170}, {220, 50, 50},   {52, 120, 230},
    {39, 174, 96},   {241, 196, 15},  {168, 208, 232}, {24, 32, 70},
};

Canvas palette_texture() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) c.set(x, y, swatch_colors[(y / 16) * 4 + x / 16]);
    return c;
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

Surface paint(Swatch s) {
    const int i = int(s);
    return Surface::swatch({(float(i % 4) * 16 + 8) / 64, (float(i / 4) * 16 + 8) / 64});
}

Rgba swatch_color(Swatch s) {
    return swatch_colors[int(s)];
}

void add_props(ContentSet& out) {
    out.add_png(prop_palette, palette_texture().texture());
    const std::pair<const char*, std::shared_ptr<bi::Mesh>> props[] = {
        {"coin", coin()}, {"paint_bucket", paint_bucket()}, {"spray_can", spray_can()}};
    for (const auto& [name, mesh] : props) {
        out.add_obj(std::string("meshes/") + name + ".obj", *mesh);
        out.add_material(std::string("materials/") + name + ".json",
                         {name, {255, 255, 255}, prop_palette});
    }
}

}  // namespace contentgen
