// The characters: per look its body mesh, its skin (the texture painting starts from), its
// checker mask and its seven double-colour templates; per level colour set a single-colour mask.
// Every mask is in the atlas of CharacterLayout.h, so any look's painted texture compares with it
// pixel for pixel.

#include <optional>

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/CharacterBody.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/Sections.h"
#include "tools/contentgen/SpotKind.h"

namespace contentgen {

namespace {
constexpr int size = layout::size;
constexpr float shoe_height = 0.14f;  // metres of the legs coloured as shoes

// A picture of the atlas with `color(texel)` on every covered texel; uncovered texels take a
// neighbour's colour (for the skin, so filtering at a rectangle's edge meets its own colour) or
// `gutter`.
Canvas atlas_picture(const CharacterBody& body, const std::function<Rgba(const BodyTexel&)>& color,
                     std::optional<Rgba> gutter) {
    Canvas c(size, size);
    std::vector<bool> known(size_t(size) * size, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (const BodyTexel& t = body.texel(x, y); t.covered) {
                c.set(x, y, color(t));
                known[size_t(y) * size + size_t(x)] = true;
            }
    // Four passes close the 4-texel gutters from both sides.
    for (int pass = 0; pass < 4 && !gutter; ++pass) {
        std::vector<bool> next = known;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (known[size_t(y) * size + size_t(x)]) continue;
                const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, -1, 1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size ||
                        !known[size_t(ny) * size + size_t(nx)])
                        continue;
                    c.set(x, y, c.get(nx, ny));
                    next[size_t(y) * size + size_t(x)] = true;
                    break;
                }
            }
        known = std::move(next);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (!known[size_t(y) * size + size_t(x)])
                c.set(x, y, gutter.value_or(body.look().body));
    return c;
}

Rgba skin_color(const CharacterLook& look, const BodyTexel& t) {
    switch (t.feature) {
        case BodyTexel::Feature::pupil:
            return look.pupil;
        case BodyTexel::Feature::eye_white:
            return look.eye_white;
        case BodyTexel::Feature::skin:
            break;
    }
    if (t.part == BodyPart::leg_left || t.part == BodyPart::leg_right)
        return t.position.y < shoe_height ? look.shoes : look.legs;
    return look.body;
}

void add_look(ContentSet& out, const CharacterLook& look) {
    const CharacterBody body(look);
    const std::string& name = look.name;
    out.add_obj_text("meshes/character_" + name + ".obj", body.obj());

    const std::string skin = "textures/characters/" + name + ".png";
    out.add_png(skin,
                atlas_picture(
                    body, [&](const BodyTexel& t) { return skin_color(look, t); }, std::nullopt)
                    .texture());
    out.add_png("textures/masks/checker_" + name + ".png",
                atlas_picture(
                    body,
                    [](const BodyTexel& t) {
                        return t.judged ? mask_colors::judged : mask_colors::not_judged;
                    },
                    mask_colors::not_judged)
                    .texture());
    for (SpotKind kind : spot_kinds) {
        auto color = [&](const BodyTexel& t) {
            if (!t.judged) return mask_colors::unused;
            return takes_primary(kind, t, body.quartiles()) ? mask_colors::primary
                                                            : mask_colors::second;
        };
        out.add_png("textures/masks/template_" + name + "_" + spot_name(kind) + ".png",
                    atlas_picture(body, color, mask_colors::unused).texture());
    }
    out.add_material("materials/character_" + name + ".json",
                     {"Character " + name, {255, 255, 255}, skin, "outline", {28, 24, 40}, 0.02f});
}

// One flat colour over every region's whole rectangle: whatever a look judges lies inside.
void add_single_mask(ContentSet& out, const ColorSet& set) {
    Canvas c(size, size, mask_colors::unused);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (layout::region_at(x, y)) c.set(x, y, set.single());
    out.add_png("textures/masks/single_" + set.name + ".png", c.texture());
}
}  // namespace

void add_characters(ContentSet& out) {
    for (const CharacterLook& look : character_looks()) add_look(out, look);
    for (const ColorSet& set : color_sets()) add_single_mask(out, set);
}

}  // namespace contentgen
