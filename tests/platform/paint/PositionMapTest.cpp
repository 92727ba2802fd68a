#include <gtest/gtest.h>

#include "platform/paint/PositionMap.h"
#include "tests/platform/paint/PaintFixture.h"

namespace bi::test {
namespace {

TEST(PositionMap, QuadOverTheWholeUvSquareCoversEveryTexelWithItsSurface) {
    // Odd sizes leave partly used tiles on the right and top edges.
    const auto quad = Mesh::quad(2, 1);
    PositionMap map;
    std::string why;
    ASSERT_TRUE(map.build(*quad, 37, 29, why)) << why;
    EXPECT_EQ(map.covered_count(), size_t(37 * 29));
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x) {
            const SurfaceTexel* s = map.at(x, y);
            ASSERT_NE(s, nullptr) << x << "," << y;
            // The quad runs from +x to -x as u grows, facing -z.
            const glm::vec2 uv((float(x) + 0.5f) / 37.f, (float(y) + 0.5f) / 29.f);
            EXPECT_NEAR(s->position.x, 1 - 2 * uv.x, 1e-5f);
            EXPECT_NEAR(s->position.y, uv.y - 0.5f, 1e-5f);
            EXPECT_NEAR(s->normal().z, -1, 0.01f);
        }
}

TEST(PositionMap, CubeCrossLeavesTheUnusedCellsUncovered) {
    // 200 x 150 makes each cell 50 x 50 texels with no texel centre on a cell border, and the
    // 64-texel blocks straddle the cells.
    PositionMap map;
    std::string why;
    ASSERT_TRUE(map.build(*unwrapped_cube(), 200, 150, why)) << why;
    EXPECT_EQ(map.covered_count(), size_t(6 * 50 * 50));
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const CubeFace* face = nullptr;
            for (const CubeFace& f : cube_faces)
                if (f.cell == glm::ivec2(x / 50, y / 50)) face = &f;
            const SurfaceTexel* s = map.at(x, y);
            ASSERT_EQ(s != nullptr, face != nullptr) << x << "," << y;
            if (!face) continue;
            EXPECT_NEAR(glm::dot(s->position, face->normal), 0.5f, 1e-5f);
            EXPECT_GT(glm::dot(s->normal(), face->normal), 0.99f);
        }
    // Block boxes hold their tiles' boxes and tile boxes their texels, and every tile is in one
    // block: a stroke's culling never drops a texel it should reach.
    const auto holds = [](const glm::vec3& min, const glm::vec3& max, const glm::vec3& p) {
        return glm::all(glm::lessThanEqual(min, p)) && glm::all(glm::lessThanEqual(p, max));
    };
    size_t tiles_in_blocks = 0;
    for (const MapBlock& block : map.blocks()) {
        tiles_in_blocks += block.end_tile - block.first_tile;
        for (uint32_t i = block.first_tile; i < block.end_tile; ++i) {
            const MapTile& tile = map.tiles()[i];
            EXPECT_TRUE(holds(block.min, block.max, tile.min) &&
                        holds(block.min, block.max, tile.max));
            for (int bit = 0; bit < 64; ++bit)
                if ((tile.covered >> bit) & 1) {
                    EXPECT_TRUE(holds(tile.min, tile.max, map.texel(tile, bit).position));
                }
        }
    }
    EXPECT_EQ(tiles_in_blocks, map.tiles().size());
}

TEST(PositionMap, TriangleCoversTheTexelCentresInsideItAndOnItsEdge) {
    // The lower-left half of the square: centre (x + 0.5, y + 0.5) / 16 is inside when
    // x + y <= 15, the centres with x + y = 15 lying exactly on the long edge.
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    mesh.indices = {0, 1, 2};
    PositionMap map;
    std::string why;
    ASSERT_TRUE(map.build(mesh, 16, 16, why)) << why;
    EXPECT_EQ(map.covered_count(), size_t(136));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(map.at(x, y) != nullptr, x + y <= 15) << x << "," << y;
    // Without normals the face's own normal is used.
    EXPECT_GT(map.at(3, 3)->normal().z, 0.99f);
}

TEST(PositionMap, OverlapKeepsTheLastTriangleAndABadOneIsCountedOnce) {
    // Two quads over the uv square, the second (later in index order) on a patch from uv 0.1 to
    // 0.9 across most of a tall map, lying at z = 1 instead of z = 0; then a triangle naming a
    // vertex the mesh lacks.
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    mesh.uvs = {{0, 0},       {1, 0},       {1, 1},       {0, 1},
                {0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
    mesh.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0, 1, 9};
    PositionMap map;
    std::string why;
    EXPECT_FALSE(map.build(mesh, 64, 300, why));
    EXPECT_NE(why.find("1 triangles name vertices"), std::string::npos) << why;
    EXPECT_EQ(map.covered_count(), size_t(64 * 300));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 64; ++x) {
            const glm::vec2 uv((float(x) + 0.5f) / 64.f, (float(y) + 0.5f) / 300.f);
            const bool patch = uv.x > 0.1f && uv.x < 0.9f && uv.y > 0.1f && uv.y < 0.9f;
            ASSERT_NEAR(map.at(x, y)->position.z, patch ? 1.f : 0.f, 1e-5f) << x << "," << y;
        }
}

TEST(PositionMap, RefusesMeshesItCannotLayOut) {
    Mesh no_uvs;
    no_uvs.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    no_uvs.indices = {0, 1, 2};
    PositionMap map;
    std::string why;
    EXPECT_FALSE(map.build(no_uvs, 8, 8, why));
    EXPECT_NE(why.find("0 uvs for 3 vertices"), std::string::npos) << why;
    EXPECT_TRUE(map.empty());

    Mesh bad_index = no_uvs;
    bad_index.uvs = {{0, 0}, {1, 0}, {0, 1}};
    bad_index.indices = {0, 1, 2, 0, 1, 7};
    why.clear();
    EXPECT_FALSE(map.build(bad_index, 8, 8, why));
    EXPECT_NE(why.find("1 triangles"), std::string::npos) << why;
    EXPECT_EQ(map.covered_count(), size_t(36));  // the good triangle is still laid out
}

}  // namespace
}  // namespace bi::test
