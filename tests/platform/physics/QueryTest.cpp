// Queries: raycast hit point, normal, distance and collider; the maximum distance, layer mask,
// triggers and ignored objects; mesh colliders' triangle and texture coordinate, also under a
// turned and scaled object, and after the mesh is edited; colliders following changes anywhere
// up their hierarchy; capsule casts and sphere overlaps.

#include <functional>

#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "tests/platform/physics/PhysicsTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Queries = PhysicsTest;

// Keeps the order of the query's result, so that ElementsAre can check that order as well.
std::vector<std::string> names(const std::vector<Ref<Collider>>& found) {
    std::vector<std::string> out;
    for (const auto& c : found) out.push_back(c->game_object().name());
    return out;
}

TEST_F(Queries, RaycastReportsTheNearestSolidHit) {
    // No step runs between placing these boxes and the first ray: a query has to find colliders
    // that were only just added.
    box("Near", {0, 0, 5}, {2, 2, 2}, false);
    box("Far", {0, 0, 9}, {2, 2, 2}, false);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0.3f, 0.2f, 0}, {0, 0, 2}, 100, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider->game_object().name(), "Near");
    // The near face is at z = 5 - 1 = 4. The direction has length 2, so a distance counted in
    // multiples of it would come out as 2 instead.
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(0.3f, 0.2f, 4)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0, 1e-3f);
    // A box has no triangles, which the hit reports as -1.
    EXPECT_EQ(hit.triangle_index, -1);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 1, 0}, 100, hit));
}

struct RayCase {
    const char* name;
    float max_distance;
    QueryFilter filter;
    const char* expected;  // nullptr for a miss
    // A flag and not a pointer, because the wall does not exist yet when the table is built. The
    // test looks it up by name and sets the filter's `ignore` itself.
    bool ignore_wall = false;
};

class RayFilters : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayFilters, ChooseWhatTheRaySees) {
    // Along +z: a trigger at 2, a wall on layer 3 at 5, a crate on layer 0 at 9.
    box("Spot", {0, 0, 3}, {2, 2, 2}, true);
    box("Wall", {0, 0, 6}, {2, 2, 2}, false).game_object().set_layer(3);
    box("Crate", {0, 0, 10}, {2, 2, 2}, false);
    const RayCase& c = GetParam();
    QueryFilter filter = c.filter;
    if (c.ignore_wall) filter.ignore = scene().find("Wall");
    RaycastHit hit;
    const bool found = world.raycast({0, 0, 0}, {0, 0, 1}, c.max_distance, hit, filter);
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->game_object().name(), c.expected);
}

// The wall's near face is at z = 5, so reaches of 4.9 and 5.1 fall on either side of it. The mask
// ~(1u << 3) clears the wall's bit and leaves layer 0, so the ray goes on to the crate, while 1u
// << 5 selects a layer that no object here is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayFilters,
    ::testing::Values(
        RayCase{"SkipsTriggersByDefault", 100, {}, "Wall"},
        RayCase{"IncludesTriggersWhenAsked", 100, {.include_triggers = true}, "Spot"},
        RayCase{"StopsAtTheMaximumDistance", 4.9f, {}, nullptr},
        RayCase{"ReachesWithinTheMaximumDistance", 5.1f, {}, "Wall"},
        RayCase{"LayerMaskLeavesOutOtherLayers", 100, {.layer_mask = ~(1u << 3)}, "Crate"},
        RayCase{"LayerMaskCanSelectOneLayer", 100, {.layer_mask = 1u << 3}, "Wall"},
        RayCase{"LayerMaskWithoutTheLayerMisses", 7, {.layer_mask = 1u << 5}, nullptr},
        RayCase{"IgnoredObjectIsPassedThrough", 100, {}, "Crate", true}),
    [](const auto& info) { return std::string(info.param.name); });

class MeshQueries : public PhysicsTest {
protected:
    // A 10 x 10 floor facing +y in 4 x 4 cells; uv runs 0..1 along x and z.
    GameObject& floor(const glm::vec3& position, const glm::vec3& degrees, const glm::vec3& scale) {
        // Made without the fixture's object(), so a floor carries no TriggerLog unless the test
        // adds one.
        GameObject& o = scene().create("Floor");
        o.transform().set_position(position);
        o.transform().set_euler_angles(degrees);
        o.transform().set_local_scale(scale);
        mesh = Mesh::plane(10, 10, 4);
        o.add_component<MeshFilter>().mesh = mesh;
        // The filter goes on before the collider, which logs an error as soon as it is added to an
        // object without one.
        o.add_component<MeshCollider>();
        return o;
    }
    // The mesh of the latest floor, shared with its MeshFilter, so a test that edits it changes
    // what the collider is built from.
    std::shared_ptr<Mesh> mesh;
};

TEST_F(MeshQueries, RaycastReportsTheTriangleAndItsTextureCoordinate) {
    struct Probe {
        glm::vec3 position, degrees, scale;
    };
    // The second floor is moved, turned and scaled unevenly, while the triangle and texture
    // coordinate expected below come from the local point alone and so are the same for both.
    // Turning about y keeps the floor facing up, so the normal is unchanged too.
    for (const Probe& p :
         {Probe{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, Probe{{3, -1, 2}, {0, 90, 0}, {2, 1, 0.5f}}}) {
        SCOPED_TRACE(testing::Message()
                     << "floor turned " << p.degrees.y << " and scaled " << p.scale.x);
        GameObject& f = floor(p.position, p.degrees, p.scale);
        for (const glm::vec2 local :
             {glm::vec2(-3.2f, 1.1f), glm::vec2(4.4f, -4.6f), glm::vec2(0.3f, 0.2f)}) {
            const glm::vec3 target = f.transform().transform_point({local.x, 0, local.y});
            RaycastHit hit;
            ASSERT_TRUE(world.raycast(target + glm::vec3(0, 5, 0), {0, -1, 0}, 10, hit));
            EXPECT_EQ(hit.collider.get(), f.get_component<MeshCollider>());
            EXPECT_NEAR(glm::length(hit.point - target), 0, 1e-3f);
            EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 1, 0)), 0, 1e-3f);
            // Triangles come two per cell, cells row by row along x (2.5 wide).
            const int cell = hit.triangle_index / 2;
            // For the local point (-3.2, 1.1) the column is 1.8 / 2.5, cut to 0, and the row 6.1 /
            // 2.5, cut to 2. That is cell 2 * 4 + 0 = 8, so triangle 16 or 17. Its texture
            // coordinate is (0.18, 0.61).
            EXPECT_EQ(cell % 4, int((local.x + 5) / 2.5f));
            EXPECT_EQ(cell / 4, int((local.y + 5) / 2.5f));
            EXPECT_NEAR(hit.texture_coord.x, local.x / 10 + 0.5f, 1e-4f);
            EXPECT_NEAR(hit.texture_coord.y, local.y / 10 + 0.5f, 1e-4f);
        }
        // Removed before the next turn of the loop, so that its rays cannot meet this floor.
        scene().destroy_now(f);
    }
}

TEST_F(MeshQueries, EditedMeshIsRebuiltAtTheNextStep) {
    floor({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    for (glm::vec3& v : mesh->vertices) v.y += 1;
    // The vertices are edited in place, so the mesh has to be told of the change. The step after
    // it rebuilds the collider, and the ray then finds the surface at y = 1, not 0.
    mesh->mark_changed();
    engine.step(step_dt);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({1, 5, 1}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

TEST_F(MeshQueries, TriggerOverAMeshFiresAndBadMeshesAreRefused) {
    floor({0, 0, 0}, {0, 0, 0}, {1, 1, 1}).add_component<TriggerLog>();
    // The ball keeps its default radius, and the heights rely on that being between 0.4 and 0.6:
    // with its centre at 0.4 it dips into the floor, at 0.6 it is clear of it.
    GameObject& ball = object("Ball", {2, 0.4f, 2});
    ball.add_component<SphereCollider>().set_trigger(true);
    engine.run_frames(2, step_dt);
    EXPECT_THAT(take(), ElementsAre("Floor.enter(Ball)", "Ball.enter(Floor)"));
    ball.transform().set_position({2, 0.6f, 2});
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Floor.leave(Ball)", "Ball.leave(Floor)"));

    GameObject& broken = scene().create("Broken");
    auto bad = Mesh::plane(1, 1);
    bad->name = "BadPlane";
    // A plane of one cell has 4 vertices, so valid indices end at 3.
    bad->indices.back() = 99;
    broken.add_component<MeshFilter>().mesh = bad;
    broken.add_component<MeshCollider>();
    engine.step(step_dt);
    EXPECT_TRUE(engine.log().contains(
        "MeshCollider on 'Broken': mesh 'BadPlane' has index 99 past its 4 vertices"));
    // This message is expected at once, without a step, unlike the one about the bad index, which
    // is checked after a step.
    scene().create("Bare").add_component<MeshCollider>();
    EXPECT_TRUE(engine.log().contains("MeshCollider on 'Bare' has no MeshFilter"));
}

// The world pose is read again whenever a local pose up the chain changes: the collider's own,
// its parent's or grandparent's position, rotation or scale, or its parent itself.
TEST_F(Queries, CollidersFollowEveryChangeUpTheirHierarchy) {
    GameObject& grandparent = scene().create("Grandparent");
    GameObject& parent = scene().create("Parent", &grandparent);
    GameObject& other = scene().create("Other");
    other.transform().set_position({0, 0, 20});
    GameObject& crate = scene().create("Crate", &parent);
    crate.transform().set_local_position({0, 0, 2});
    crate.add_component<BoxCollider>().set_size({1, 1, 1});
    // The changes add up, so the order of the rows matters. With the grandparent at x = 5, the
    // parent's 90 degree turn swings the crate's local z offset of 2 onto +x, giving 7. Doubling
    // the scale makes the offset 4 and the half size 1, giving 9, and a local z of 3 then gives 5
    // + 6 = 11. The new parent is set without keeping the world pose, so the local 3 adds to its z
    // of 20, and the size falls back to the unscaled one.
    struct Step {
        const char* name;
        std::function<void()> change;
        glm::vec3 centre;
        float half;
    } steps[] = {
        {"as placed", [] {}, {0, 0, 2}, 0.5f},
        {"grandparent moved",
         [&] {
             grandparent.transform().set_local_position({5, 0, 0});
         },
         {5, 0, 2},
         0.5f},
        {"parent turned",
         [&] {
             parent.transform().set_local_euler_angles({0, 90, 0});
         },
         {7, 0, 0},
         0.5f},
        {"grandparent scaled",
         [&] { grandparent.transform().set_local_scale(glm::vec3(2)); },
         {9, 0, 0},
         1},
        {"own position",
         [&] {
             crate.transform().set_local_position({0, 0, 3});
         },
         {11, 0, 0},
         1},
        {"another parent",
         [&] { crate.transform().set_parent(&other.transform(), false); },
         {0, 0, 23},
         0.5f},
        {"new parent moved",
         [&] {
             other.transform().set_local_position({0, 3, 20});
         },
         {0, 3, 23},
         0.5f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        engine.step(step_dt);
        RaycastHit hit;
        ASSERT_TRUE(world.raycast(step.centre + glm::vec3(0, 10, 0), {0, -1, 0}, 20, hit));
        EXPECT_EQ(hit.collider->game_object().name(), "Crate");
        EXPECT_NEAR(hit.point.y, step.centre.y + step.half, 1e-3f);
        // A second ray 0.1 outside the expected side must miss, which shows that the box is no
        // wider than its scale makes it.
        EXPECT_FALSE(
            world.raycast(step.centre + glm::vec3(step.half + 0.1f, 10, 0), {0, -1, 0}, 20, hit));
    }
}

TEST_F(Queries, CapsuleCastStopsWhereTheCapsuleTouches) {
    box("Wall", {0, 1, 5}, {4, 4, 2}, false);  // near face at z = 4
    RaycastHit hit;
    ASSERT_TRUE(world.capsule_cast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->game_object().name(), "Wall");
    // The capsule's front starts at z = 0.5 and the wall's face is at 4, so it travels 3.5. The
    // hit point lies on the wall, not on the capsule's axis, and a reach of 3.4 falls short.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 4, 1e-2f);
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0, 1e-2f);
    EXPECT_FALSE(world.capsule_cast({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f, {0, 0, 1}, 3.4f, hit));
    // Lying along x, it clears the wall's side.
    EXPECT_FALSE(world.capsule_cast({2.6f, 1, 0}, {4.6f, 1, 0}, 0.5f, {0, 0, 1}, 10, hit));
}

TEST_F(Queries, OverlapSphereFindsTouchingCollidersInOrder) {
    box("Crate", {2, 0, 0}, {2, 2, 2}, false);    // face at 1
    capsule("Hider", {0, 0, -1.9f});              // surface at -1.4
    box("Spot", {-1.5f, 0, 0}, {1, 1, 1}, true);  // face at -1
    box("Far", {0, 0, 5}, {1, 1, 1}, false);
    // The results come in the order the colliders were added, not by distance: below, Spot's face
    // at 1 is nearer than Hider's surface at 1.4, yet Spot is listed last. A radius of 0.9 falls
    // short of them all.
    EXPECT_THAT(names(world.overlap_sphere({0, 0, 0}, 1.5f)), ElementsAre("Crate", "Hider"));
    EXPECT_THAT(names(world.overlap_sphere({0, 0, 0}, 1.5f, {.include_triggers = true})),
                ElementsAre("Crate", "Hider", "Spot"));
    EXPECT_THAT(names(world.overlap_sphere({0, 0, 0}, 0.9f, {.include_triggers = true})),
                IsEmpty());
}

}  // namespace
}  // namespace bi::test
