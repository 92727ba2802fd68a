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
    // 64 x 48 makes each cell 16 x 16 texels with no texel centre on a cell border.
    PositionMap map;
    std::string why;
    ASSERT_TRUE(map.build(*unwrapped_cube(), 64, 48, why)) << why;
    EXPECT_EQ(map.covered_count(), size_t(6 * 16 * 16));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const CubeFace* face = nullptr;
            for (const CubeFace& f : cube_faces)
                if (f.cell == glm::ivec2(x / 16, y / 16)) face = &f;
            const SurfaceTexel* s = map.at(x, y);
            ASSERT_EQ(s != nullptr, face != nullptr) << x << "," << y;
            if (!face) continue;
            EXPECT_NEAR(glm::dot(s->position, face->normal), 0.5f, 1e-5f);
            EXPECT_GT(glm::dot(s->normal(), face->normal), 0.99f);
        }
    // Tile boxes hold their texels, so a stroke's culling never drops a texel it should reach.
    for (const MapTile& tile : map.tiles())
        for (int bit = 0; bit < 64; ++bit) {
            if (!((tile.covered >> bit) & 1)) continue;
            const glm::vec3 p = map.texel(tile, bit).position;
            EXPECT_TRUE(glm::all(glm::lessThanEqual(tile.min, p)) && glm::all(glm::lessThanEqual(p, tile.max)));
        }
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
        for (int x = 0; x < 16; ++x) EXPECT_EQ(map.at(x, y) != nullptr, x + y <= 15) << x << "," << y;
    // Without normals the face's own normal is used.
    EXPECT_GT(map.at(3, 3)->normal().z, 0.99f);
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
