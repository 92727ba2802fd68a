// Queries on the mesh: the nearest point within a distance, and random points around a centre.

#include "tests/platform/nav/NavTest.h"

namespace bi::test {
namespace {

using NavQuery = NavTest;

TEST_F(NavQuery, SamplePositionFindsTheNearestPointWithinReach) {
    level();
    struct Case {
        glm::vec3 point;
        float max_distance;
        bool found;
    } cases[] = {
        {{5, 0, 5}, 0.2f, true},  {{5, 1, 5}, 0.5f, false},  {{5, 1, 5}, 1.2f, true},
        {{0, 0, 0}, 1.0f, false},  // the middle of the box is 2 m plus a radius from its edge
        {{0, 0, 0}, 3.0f, true},  {{12, 0, 0}, 1.0f, false}, {{12, 0, 0}, 3.0f, true},
        {{5, 0, 5}, -1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z
                                        << " within " << c.max_distance);
        const auto found = world.sample_position(c.point, c.max_distance);
        ASSERT_EQ(found.has_value(), c.found);
        if (!found) continue;
        EXPECT_LE(glm::distance(*found, c.point), c.max_distance);
        EXPECT_TRUE(on_mesh(*found));
        EXPECT_FALSE(in_box(*found, 0.3f));
    }
}

TEST_F(NavQuery, RandomPointsLieOnTheReachableMeshAroundTheCentre) {
    GameObject& l = level();
    // An island a metre off the floor's edge: on the mesh, but not reachable from the floor.
    piece(l, "Island", Mesh::plane(6, 6), glm::vec3(14, 0, 0), true);
    const glm::vec3 center(7, 0, 0);
    ASSERT_TRUE(on_mesh({14, 0, 0}));
    int near_edge = 0;
    for (int i = 0; i < 200; ++i) {
        const auto p = world.random_point(center, 8);
        ASSERT_TRUE(p.has_value());
        EXPECT_LE(across(*p, center), 8.f);
        EXPECT_TRUE(on_mesh(*p));
        EXPECT_FALSE(in_box(*p, 0.3f));
        EXPECT_LT(p->x, 10.f);
        near_edge += p->x > 8;
    }
    EXPECT_GT(near_edge, 10);  // spread out, not heaped at the centre

    // Off the mesh entirely, or no circle: nothing, or the nearest point.
    EXPECT_FALSE(world.random_point({60, 0, 0}, 5).has_value());
    const auto at_centre = world.random_point({5, 0, 5}, 0);
    ASSERT_TRUE(at_centre.has_value());
    EXPECT_LT(across(*at_centre, {5, 0, 5}), 0.01f);
}

TEST_F(NavQuery, RandomPointsRepeatWithTheSeed) {
    auto draw = [](uint64_t seed) {
        Engine e(EngineOptions{.seed = seed, .echo_log = false});
        NavWorld& w = install_nav(e);
        GameObject& root = e.scene().create("Level");
        root.add_component<NavMeshSurface>();
        GameObject& floor = e.scene().create("Floor", &root);
        floor.add_component<MeshFilter>().mesh = Mesh::plane(20, 40);
        floor.add_component<NavMeshSource>();
        std::vector<glm::vec3> points;
        for (int i = 0; i < 5; ++i) points.push_back(w.random_point(glm::vec3(0), 9).value());
        return points;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

}  // namespace
}  // namespace bi::test
