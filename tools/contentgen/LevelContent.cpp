// The level's building pieces and skies. Floor and walls tile their textures in metres (the floor
// 2 m to a repeat, the walls 1 m), so pieces laid side by side meet seamlessly. Each sky is a
// vertical gradient (ground, horizon, zenith from the bottom up) on a dome seen from inside; the
// same picture serves as the sky's preview sprite.

#include <utility>

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/MeshKit.h"
#include "tools/contentgen/Sections.h"

namespace contentgen {

namespace {
struct Sky {
    const char* name;
    Rgba ground, horizon, zenith;
};

Canvas floor_texture() {
    // 2 x 2 tiles of 1 m with grout lines, two shades so the repeat reads.
    constexpr Rgba light{226, 222, 212}, shade{212, 207, 196}, grout{176, 170, 160};
    Canvas c(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool line = x % 64 < 2 || y % 64 < 2;
            c.set(x, y, line ? grout : ((x / 64 + y / 64) % 2 ? shade : light));
        }
    return c;
}

Canvas wall_texture() {
    // Courses of bricks 0.5 m x 0.25 m, every other course shifted by half a brick.
    constexpr Rgba brick{236, 226, 206}, mortar{204, 192, 172};
    Canvas c(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int shift = (y / 32) % 2 ? 32 : 0;
            c.set(x, y, y % 32 < 2 || (x + shift) % 64 < 2 ? mortar : brick);
        }
    return c;
}

std::shared_ptr<bi::Mesh> sky_dome() {
    // A sphere turned inside out: reversed winding and normals, so its inside is the front.
    auto dome = bi::Mesh::sphere(150, 24, 12);
    dome->name = "sky_dome";
    for (size_t i = 0; i + 2 < dome->indices.size(); i += 3)
        std::swap(dome->indices[i + 1], dome->indices[i + 2]);
    for (auto& n : dome->normals) n = -n;
    return dome;
}
}  // namespace

void add_level_pieces(ContentSet& out) {
    // Wall pieces stand on the floor at their origin.
    auto wall_piece = [&](const std::string& name, glm::vec3 size) {
        out.add_obj(
            "meshes/" + name + ".obj",
            *ModelBuilder(name).box({0, size.y * 0.5f, 0}, size, Surface::tiled(1)).build());
    };
    out.add_obj("meshes/floor_tile.obj",
                *ModelBuilder("floor_tile")
                     .add(*bi::Mesh::plane(4, 4), glm::mat4(1), Surface::tiled(2))
                     .build());
    wall_piece("wall_straight", {4, 3, 0.3f});
    wall_piece("wall_half", {2, 3, 0.3f});
    wall_piece("wall_pillar", {0.5f, 3.2f, 0.5f});
    out.add_png("textures/level/floor.png", floor_texture().texture());
    out.add_png("textures/level/wall.png", wall_texture().texture());
    out.add_material("materials/floor.json",
                     {"Floor", {255, 255, 255}, "textures/level/floor.png"});
    out.add_material("materials/wall.json", {"Wall", {255, 255, 255}, "textures/level/wall.png"});

    out.add_obj("meshes/sky_dome.obj", *sky_dome());
    const Sky skies[] = {
        {"day", {150, 170, 140}, {200, 228, 250}, {76, 145, 230}},
        {"sunset", {120, 90, 100}, {252, 170, 120}, {70, 60, 140}},
        {"night", {30, 32, 46}, {60, 76, 130}, {12, 18, 48}},
    };
    for (const Sky& sky : skies) {
        Canvas c(16, 256);
        c.vertical_gradient({{0, sky.ground},
                             {0.49f, mix(sky.ground, sky.horizon, 0.5f)},
                             {0.51f, sky.horizon},
                             {0.7f, mix(sky.horizon, sky.zenith, 0.5f)},
                             {1, sky.zenith}});
        const std::string texture = std::string("textures/skies/") + sky.name + ".png";
        out.add_png(texture, c.texture());
        out.add_material(std::string("materials/sky_") + sky.name + ".json",
                         {std::string("Sky ") + sky.name, {255, 255, 255}, texture, "unlit"});
    }
}

}  // namespace contentgen
