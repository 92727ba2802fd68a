// The hiding spots: seven low-poly objects about 1-3 m across, standing on the floor at their
// origin, each textured per level colour set with the design its template asks the character to
// wear (SpotKind.h), in the set's primary colour and white; a second texture per set paints the
// same object in the set's single colour, for spots of the single-colour pattern.
//
// A spot texture is 64 x 64, four swatches that the parts take their colour from: primary
// (bottom-left), white (bottom-right), dark (top-left) and glass (top-right). A spot shows its
// pattern the same way up as the body wears it; the walls' colours meet at about the heights
// where the patterns cut a standing body, the top of the legs (0.6 m) and the chest (1.25 m).

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/MeshKit.h"
#include "tools/contentgen/Sections.h"
#include "tools/contentgen/SpotKind.h"

namespace contentgen {

namespace {
constexpr int texture_size = 64;
constexpr Rgba dark{58, 58, 66}, glass{168, 208, 232};

const Surface primary = Surface::swatch({0.25f, 0.25f});
const Surface white = Surface::swatch({0.75f, 0.25f});
const Surface dark_part = Surface::swatch({0.25f, 0.75f});
const Surface glass_part = Surface::swatch({0.75f, 0.75f});
constexpr float legs_top = 0.6f, chest = 1.25f;

std::shared_ptr<bi::Mesh> spot_mesh(SpotKind kind) {
    ModelBuilder m(std::string("spot_") + spot_name(kind));
    switch (kind) {
        case SpotKind::wall:
            m.box({0, chest * 0.5f, 0}, {3, chest, 0.3f}, white)
                .box({0, (chest + 2.6f) * 0.5f, 0}, {3, 2.6f - chest, 0.3f}, primary);
            break;
        case SpotKind::diagonal_wall:
            // A plinth as high as the legs, and a slope falling at 45 degrees from 3 m to it.
            m.box({0, legs_top * 0.5f, 0}, {2.4f, legs_top, 0.3f}, white)
                .add(*prism({{-1.2f, legs_top}, {1.2f, legs_top}, {-1.2f, 3}}, 0.3f), glm::mat4(1),
                     primary);
            break;
        case SpotKind::toilet:
            m.cylinder({0, 0.14f, 0.05f}, {0, 1, 0}, 0.17f, 0.28f, white)
                .cylinder({0, 0.36f, 0.08f}, {0, 1, 0}, 0.27f, 0.16f, white)
                .cylinder({0, 0.455f, 0.08f}, {0, 1, 0}, 0.28f, 0.03f, primary)
                .box({0, 0.72f, -0.17f}, {0.5f, 0.5f, 0.04f}, primary)  // the lid, up
                .box({0, 0.72f, -0.3f}, {0.52f, 0.5f, 0.2f}, primary)
                .box({0, 0.99f, -0.3f}, {0.56f, 0.04f, 0.24f}, primary)
                .cylinder({0.15f, 1.02f, -0.3f}, {0, 1, 0}, 0.03f, 0.03f, dark_part, 8);
            break;
        case SpotKind::car:
            m.box({0, 0.6f, 0}, {1.5f, 0.6f, 3.0f}, primary)
                .box({0, 1.15f, -0.2f}, {1.3f, 0.5f, 1.6f}, white)
                .box({0, 1.15f, 0.61f}, {1.2f, 0.4f, 0.04f}, glass_part)
                .box({0, 1.15f, -1.01f}, {1.2f, 0.4f, 0.04f}, glass_part);
            for (float side : {-1.f, 1.f}) {
                m.box({side * 0.66f, 1.15f, -0.2f}, {0.02f, 0.36f, 1.4f}, glass_part)
                    .box({side * 0.5f, 0.72f, 1.51f}, {0.3f, 0.12f, 0.02f}, white)
                    .box({0, 0.42f, side * 1.52f}, {1.46f, 0.16f, 0.08f}, dark_part);
                for (float end : {-1.f, 1.f})
                    m.cylinder({side * 0.72f, 0.32f, end * 0.95f}, {1, 0, 0}, 0.32f, 0.24f,
                               dark_part);
            }
            break;
        case SpotKind::chair:
            m.box({0, 0.47f, 0}, {0.5f, 0.08f, 0.5f}, primary)
                .box({0, 0.82f, -0.22f}, {0.46f, 0.34f, 0.05f}, primary);
            for (float x : {-0.21f, 0.21f}) {
                for (float z : {-0.21f, 0.21f}) m.box({x, 0.215f, z}, {0.05f, 0.43f, 0.05f}, white);
                m.box({x, 0.75f, -0.21f}, {0.05f, 0.5f, 0.05f}, white);
            }
            break;
        case SpotKind::footrest:
            m.box({0, 0.3f, 0}, {0.9f, 0.36f, 0.6f}, primary)  // the cushion, as high as the legs
                .box({0, 0.51f, 0}, {0.92f, 0.06f, 0.62f}, white);  // its cover
            for (float x : {-0.38f, 0.38f})
                for (float z : {-0.24f, 0.24f})
                    m.cylinder({x, 0.06f, z}, {0, 1, 0}, 0.035f, 0.12f, white, 8);
            break;
        case SpotKind::bed:
            m.box({0, 0.25f, 0}, {1.1f, 0.24f, 2.1f}, white)
                .box({0, 0.47f, 0.02f}, {1.0f, 0.2f, 2.0f}, white)
                .box({0, 0.62f, -0.72f}, {0.7f, 0.12f, 0.36f}, white)
                .box({0, 0.575f, 0.32f}, {1.06f, 0.23f, 1.38f}, primary)  // the blanket
                .box({0, 0.6f, -1.07f}, {1.1f, 1.0f, 0.07f}, white)
                .box({0, 0.45f, 1.07f}, {1.1f, 0.5f, 0.06f}, white);
            for (float x : {-0.5f, 0.5f})
                for (float z : {-0.98f, 0.98f})
                    m.box({x, 0.065f, z}, {0.08f, 0.13f, 0.08f}, dark_part);
            break;
    }
    return m.build();
}

// `first` in the swatch of the parts that ask for the primary colour, `second` in the white one.
Canvas spot_texture(Rgba first, Rgba second) {
    Canvas c(texture_size, texture_size);
    const int half = texture_size / 2;
    for (int y = 0; y < texture_size; ++y)
        for (int x = 0; x < texture_size; ++x)
            c.set(x, y, y < half ? (x < half ? first : second) : (x < half ? dark : glass));
    return c;
}
}  // namespace

void add_spots(ContentSet& out) {
    for (SpotKind kind : spot_kinds) {
        const std::string name = spot_name(kind);
        out.add_obj("meshes/spot_" + name + ".obj", *spot_mesh(kind));
        for (const ColorSet& set : color_sets()) {
            const std::pair<const char*, Canvas> variants[] = {
                {"double", spot_texture(set.primary(), mask_colors::second)},
                {"single", spot_texture(set.single(), set.single())}};
            for (const auto& [variant, picture] : variants) {
                const std::string stem = name + "_" + set.name + "_" + variant;
                const std::string texture = "textures/spots/" + stem + ".png";
                out.add_png(texture, picture.texture());
                out.add_material("materials/spot_" + stem + ".json",
                                 {"Spot " + stem, {255, 255, 255}, texture});
            }
        }
    }
}

}  // namespace contentgen
