// The character controller: standing grounded on a floor under the caller's gravity, sliding
// along a wall, never passing through a box however far one move goes, steps and slopes, and
// getting out of a solid it was placed in, passing over the solid parts of its own body, and
// following low ground a walk over flat floor meets.

#include <cmath>

#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "tests/platform/physics/PhysicsTest.h"

namespace bi::test {
namespace {

using ::testing::IsEmpty;

constexpr float skin = 0.02f;

class Controller : public PhysicsTest {
protected:
    Controller() {
        box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false);  // top at y = 0
        GameObject& o = object("Hider", {0, 0.3f, 0});
        cc = &o.add_component<CharacterController>();
        cc->set_center({0, 1, 0});  // feet at the object's position
        engine.step(step_dt);
    }
    // Walks `per_move` horizontally `moves` times with a little gravity, as the game does.
    void walk(const glm::vec3& per_move, int moves) {
        for (int i = 0; i < moves; ++i) cc->move(per_move + glm::vec3(0, -0.2f, 0));
    }
    glm::vec3 feet() const { return cc->transform().position(); }

    CharacterController* cc = nullptr;
};

TEST_F(Controller, FallsOntoTheFloorAndStandsGrounded) {
    EXPECT_FALSE(cc->is_grounded());
    EXPECT_EQ(cc->move({0, -0.1f, 0}), CollisionFlags::none);
    EXPECT_FALSE(cc->is_grounded());
    walk({0, 0, 0}, 5);
    EXPECT_TRUE(cc->is_grounded());
    EXPECT_EQ(cc->collision_flags(), CollisionFlags::below);
    EXPECT_NEAR(feet().y, skin, 2e-3f);
    walk({0, 0, 0}, 20);
    EXPECT_NEAR(feet().y, skin, 2e-3f);  // no sinking, no creeping up
    cc->move({0, 0.5f, 0});              // a jump leaves the ground
    EXPECT_FALSE(cc->is_grounded());
}

TEST_F(Controller, SlidesAlongAWall) {
    box("Wall", {2, 1.5f, 0}, {1, 3, 40}, false);  // face at x = 1.5
    walk({0.3f, 0, 0.3f}, 20);
    EXPECT_TRUE(has(cc->collision_flags(), CollisionFlags::sides));
    EXPECT_TRUE(cc->is_grounded());
    EXPECT_NEAR(feet().x, 1.5f - 0.5f - skin, 5e-3f);
    EXPECT_NEAR(feet().z, 6, 0.05f);  // the part into the wall is lost, the part along it kept
    EXPECT_NEAR(feet().y, skin, 2e-3f);
}

struct Approach {
    const char* name;
    glm::vec3 per_move;
    int moves;
};

class ThroughABox : public Controller, public ::testing::WithParamInterface<Approach> {};

TEST_P(ThroughABox, IsImpossible) {
    box("Crate", {0, 1, 4}, {2, 2, 2}, false);  // near face at z = 3
    walk({0, 0, 0}, 3);
    walk(GetParam().per_move, GetParam().moves);
    EXPECT_LE(feet().z, 3 - 0.5f);
    EXPECT_NEAR(feet().z, 3 - 0.5f - skin, 5e-3f);
    EXPECT_NEAR(feet().x, 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Moves, ThroughABox,
                         ::testing::Values(Approach{"OneLongMove", {0, 0, 20}, 1},
                                           Approach{"ManyShortMoves", {0, 0, 0.07f}, 100},
                                           Approach{"MovesLongerThanTheCrate", {0, 0, 3}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, ClimbsStepsUpToTheOffsetOnly) {
    box("Step", {0, 0.1f, 3}, {4, 0.2f, 2}, false);     // 0.2 high, from z = 2 to 4
    box("Ledge", {10, 0.25f, 3}, {4, 0.5f, 2}, false);  // 0.5 high, over the 0.3 offset
    walk({0, 0, 0}, 3);
    walk({0, 0, 0.1f}, 30);
    EXPECT_GT(feet().z, 2.5f);
    EXPECT_NEAR(feet().y, 0.2f + skin, 5e-3f);

    cc->transform().set_position({10, 0.05f, 0});
    walk({0, 0, 0}, 3);
    walk({0, 0, 0.1f}, 30);
    // At the ledge (a lift that found no wall may have left it closer than the skin), not on it.
    EXPECT_GT(feet().z, 2 - 0.5f - 2 * skin);
    EXPECT_LE(feet().z, 2 - 0.5f + 1e-3f);
    EXPECT_NEAR(feet().y, skin, 2e-3f);
}

TEST_F(Controller, WalksUpGentleSlopesButNotSteepOnes) {
    struct Ramp {
        float degrees;
        bool climbs;
    };
    for (const Ramp r : {Ramp{30, true}, Ramp{60, false}}) {
        SCOPED_TRACE(testing::Message() << r.degrees << " degrees");
        // A long slab tilted about x, rising towards +z, its foot near z = 2.
        const float a = glm::radians(r.degrees);
        BoxCollider& ramp =
            box("Ramp", {0, 5 * std::sin(a) - 0.5f * std::cos(a), 2 + 5 * std::cos(a)}, {4, 1, 10},
                false);
        ramp.transform().set_euler_angles({-r.degrees, 0, 0});
        world.sync_transforms();  // queries see the turned ramp before the next step
        cc->transform().set_position({0, 0.05f, 0});
        walk({0, 0, 0}, 3);
        walk({0, 0, 0.1f}, 60);
        if (r.climbs)
            EXPECT_GT(feet().y, 1.0f);
        else
            EXPECT_LT(feet().y, 0.35f);
        scene().destroy_now(ramp.game_object());
    }
}

TEST_F(Controller, IsPushedOutOfASolidItStartsIn) {
    box("Wall", {1, 1, 0}, {1.4f, 2, 2}, false);  // face at x = 0.3, the capsule reaches 0.5
    walk({0, 0, 0}, 3);
    EXPECT_LE(feet().x, 0.3f - 0.5f + 1e-3f);
    EXPECT_TRUE(cc->is_grounded());
}

TEST_F(Controller, PassesOverItsOwnBodyPartsButNotOthers) {
    // A solid part below the controller's object (a character's look, hit by raycasts) does not
    // stop it; the same solid elsewhere does.
    GameObject& part = object("Body", {0, 0, 0});
    part.transform().set_parent(&cc->transform(), false);
    part.add_component<MeshFilter>().mesh = Mesh::sphere(0.45f);
    part.transform().set_local_position({0, 1, 0});
    part.add_component<MeshCollider>();
    walk({0, 0, 0}, 3);
    walk({0, 0, 0.1f}, 20);
    EXPECT_NEAR(feet().z, 2, 1e-3f);
    box("Wall", {0, 1, 4}, {4, 2, 0.4f}, false);  // face at z = 3.8
    walk({0, 0, 0.1f}, 30);
    EXPECT_NEAR(feet().z, 3.8f - 0.5f - skin, 5e-3f);
}

TEST_F(Controller, PutDownOnTheFloorWithoutItsSkinWalksOnAtTheSkin) {
    walk({0, 0, 0}, 5);
    cc->transform().set_position({0, 0, 0});  // as a teleport puts it: touching the floor
    walk({0, 0, 0.1f}, 1);
    EXPECT_TRUE(cc->is_grounded());
    EXPECT_NEAR(feet().y, skin, 2e-4f);
    EXPECT_NEAR(feet().z, 0.1f, 1e-4f);
    walk({0, 0, 0.1f}, 10);
    EXPECT_NEAR(feet().y, skin, 2e-4f);
    EXPECT_NEAR(feet().z, 1.1f, 1e-3f);
}

// Ground that a walk over flat floor must still notice, each walked over along +z: the capsule
// follows it as the passes would, and never ends a move inside a solid.
struct Ground {
    const char* name;
    glm::vec3 centre, size;  // a box on the floor
    float z_at_end;          // after 40 moves of 0.1
    float feet_at_end;
};

class OverGround : public Controller, public ::testing::WithParamInterface<Ground> {};

TEST_P(OverGround, IsFollowedAsThePassesWould) {
    const Ground& g = GetParam();
    box("Obstacle", g.centre, g.size, false);
    walk({0, 0, 0}, 5);
    for (int i = 0; i < 40; ++i) {
        walk({0, 0, 0.1f}, 1);
        // The lower sphere of the capsule, a hair smaller, touches nothing.
        const glm::vec3 low = feet() + glm::vec3(0, 0.5f, 0);
        ASSERT_THAT(world.overlap_sphere(low, 0.5f - 2e-3f, {.ignore = &cc->game_object()}),
                    IsEmpty())
            << "move " << i;
    }
    EXPECT_TRUE(cc->is_grounded());
    EXPECT_NEAR(feet().z, g.z_at_end, 5e-3f);
    EXPECT_NEAR(feet().y, g.feet_at_end, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, OverGround,
    ::testing::Values(
        // Thinner than the skin: the capsule rises onto it.
        Ground{"OntoAPlate", {0, 0.005f, 5}, {4, 0.01f, 4}, 4, 0.01f + skin},
        // Starts on it and walks off its edge at z = 2, back down to the floor.
        Ground{"OffARaisedFloor", {0, 0.075f, 0}, {4, 0.15f, 4}, 4, skin},
        // Between the capsule's top and its top lifted by the step: the walk goes under it.
        Ground{"UnderALowBeam", {0, 2.43f, 3}, {4, 0.2f, 0.5f}, 4, skin}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controller, ControllersBlockEachOther) {
    GameObject& other = object("Seeker", {0, 0.05f, 3});
    other.add_component<CharacterController>().set_center({0, 1, 0});
    walk({0, 0, 0}, 3);
    walk({0, 0, 0.2f}, 20);
    EXPECT_NEAR(feet().z, 3 - 1 - skin, 5e-3f);
}

}  // namespace
}  // namespace bi::test
