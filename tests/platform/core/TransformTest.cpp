// Transforms: Euler angles (degrees, applied z, x, then y), +z forward, world and local poses
// through a hierarchy, reparenting that keeps the world pose, look_at, hierarchy order.

#include <glm/gtx/string_cast.hpp>

#include "tests/platform/core/CoreTest.h"

namespace bi::test {
namespace {

// Close when both lead to the same rotation (q and -q are the same rotation).
::testing::AssertionResult same_rotation(const glm::quat& a, const glm::quat& b,
                                         float tolerance = 1e-5f) {
    // The dot product of unit quaternions is the cosine of half the angle between them, and abs
    // makes q and -q equal. The default tolerance of 1e-5 therefore allows about half a degree,
    // and 1e-6 about 0.16 degrees.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (1 - d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

::testing::AssertionResult near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    // A NaN distance fails this comparison and so counts as not near.
    if (glm::distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

TEST(EulerAngles, AppliedZThenXThenY) {
    // Rows with two angles tell the orders apart. For {90, 90, 0}, turning about y first would
    // take forward to right, which the x turn leaves alone, giving (1, 0, 0) instead of (0, -1,
    // 0).
    struct Case {
        glm::vec3 degrees, local, world;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch 90 looks down
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw 90 looks right
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll 90 turns right into up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x before y: yaw cannot move a down vector
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z before x: right -> up -> forward
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z before y: right -> up, yaw keeps up
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(euler_degrees(c.degrees) * c.local, c.world)) << glm::to_string(c.degrees);
}

TEST(EulerAngles, ReadBackGivesTheSameRotation) {
    // Near a pitch of 90 or -90, yaw and roll turn about the same axis, so the original angles
    // cannot be recovered. That is why the loop compares rotations and not angles.
    const glm::vec3 cases[] = {{10, 20, 30},      {-45, 170, -80}, {89.5f, 30, 40},
                               {-89.9f, 10, 20},  {90, 30, 0},     {-90, 0, 45},
                               {89.99f, -60, 25}, {89.3f, 0, 170}, {179, 181, 359},
                               {0.001f, 0, 0},    {45, 45, 45}};
    for (const auto& d : cases) {
        const glm::quat q = euler_degrees(d);
        const glm::vec3 back = to_euler_degrees(q);
        EXPECT_TRUE(same_rotation(euler_degrees(back), q, 1e-6f))
            << glm::to_string(d) << " -> " << glm::to_string(back);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            // The upper bound is strict, and a tiny negative angle plus 360 can round to exactly
            // 360 in a float.
            EXPECT_LT(back[i], 360.f);
        }
    }
    EXPECT_TRUE(near(to_euler_degrees(euler_degrees({30, 60, 10})), {30, 60, 10}));
}

using Transforms = CoreTest;

TEST_F(Transforms, WorldPoseThroughAHierarchy) {
    Transform& parent = scene().create("P").transform();
    Transform& child = scene().create("C", &parent.game_object()).transform();
    EXPECT_TRUE(near(child.forward(), {0, 0, 1}));
    parent.set_local_position({1, 2, 3});
    parent.set_local_euler_angles({0, 90, 0});
    parent.set_local_scale({2, 2, 2});
    child.set_local_position({1, 0, 0});
    child.set_local_euler_angles({0, 90, 0});
    child.set_local_scale({1, 3, 1});
    // The parent's scale makes (1, 0, 0) into (2, 0, 0), its yaw of 90 turns that to (0, 0, -2),
    // and its position (1, 2, 3) brings it to (1, 2, 1).
    EXPECT_TRUE(near(child.position(), {1, 2, 1}));
    EXPECT_TRUE(near(child.forward(), {0, 0, -1}));
    EXPECT_TRUE(near(child.euler_angles(), {0, 180, 0}));
    EXPECT_TRUE(near(child.lossy_scale(), {2, 6, 2}));
    // The child's yaw turns the point to (1, 0, 0) and its position moves it to (2, 0, 0). The
    // parent then scales it to (4, 0, 0), turns it to (0, 0, -4) and moves it to (1, 2, -1).
    EXPECT_TRUE(near(child.transform_point({0, 0, 1}), {1, 2, -1}));
    EXPECT_TRUE(near(child.inverse_transform_point({1, 2, -1}), {0, 0, 1}));

    child.set_position({5, 5, 5});
    EXPECT_TRUE(near(child.position(), {5, 5, 5}));
    // The same steps undone: (5, 5, 5) less the parent's position is (4, 3, 2), turning back by 90
    // gives (-2, 3, 4), and halving gives (-1, 1.5, 2).
    EXPECT_TRUE(near(child.local_position(), {-1, 1.5f, 2}));
    child.set_rotation(glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(near(child.forward(), {0, 0, 1}));
    // The parent still yaws by 90, so the child needs -90 locally to face straight ahead in the
    // world.
    EXPECT_TRUE(same_rotation(child.local_rotation(), euler_degrees({0, -90, 0})));
    child.translate({1, 0, 0});
    // Moves one whole unit in the world; the parent's scale of 2 does not stretch it.
    EXPECT_TRUE(near(child.position(), {6, 5, 5}));
}

TEST_F(Transforms, SetParentKeepsTheWorldPose) {
    Transform& a = scene().create("A").transform();
    Transform& b = scene().create("B").transform();
    Transform& c = scene().create("C").transform();
    a.set_position({3, 0, 0});
    a.set_euler_angles({0, 45, 0});
    a.set_local_scale({2, 2, 2});
    c.set_position({1, 2, 3});
    c.set_euler_angles({10, 20, 30});
    c.set_local_scale({1, 2, 3});
    const glm::vec3 pos = c.position();
    const glm::quat rot = c.rotation();
    c.set_parent(&a);
    EXPECT_EQ(c.parent(), &a);
    EXPECT_TRUE(near(c.position(), pos));
    EXPECT_TRUE(same_rotation(c.rotation(), rot));
    // A is scaled by 2, so C's local scale has to become half of (1, 2, 3) for the world scale to
    // stay as it was.
    EXPECT_TRUE(near(c.lossy_scale(), {1, 2, 3}));
    c.set_parent(&b);
    EXPECT_TRUE(near(c.position(), pos));
    c.set_parent(nullptr);
    EXPECT_TRUE(near(c.position(), pos));
    EXPECT_TRUE(near(c.local_scale(), {1, 2, 3}));
    // C left the roots when it was parented and rejoins them at the end.
    EXPECT_THAT(scene().roots(),
                ::testing::ElementsAre(&a.game_object(), &b.game_object(), &c.game_object()));

    c.set_parent(&a, false);  // keeps the local pose instead
    EXPECT_TRUE(near(c.local_position(), pos));
    EXPECT_EQ(scene().roots().size(), 2u);

    a.set_parent(&c);  // would make a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(c.is_child_of(a));
    EXPECT_EQ(&c.root(), &a);
}

TEST_F(Transforms, LookAtTurnsForwardToTheTarget) {
    Transform& parent = scene().create("P").transform();
    // The tilted, shifted parent means that a look_at which stored the world rotation as the local
    // one would miss the target.
    parent.set_euler_angles({20, 70, -30});
    parent.set_position({4, -1, 2});
    Transform& t = scene().create("T", &parent.game_object()).transform();
    t.set_local_position({1, 1, 1});
    struct Case {
        glm::vec3 target;
    } cases[] = {{{10, 3, -4}}, {{0, 50, 0}}, {{0, -50, 0}}, {{-7, 0.5f, 9}}};
    for (const auto& c : cases) {
        t.look_at(c.target);
        const glm::vec3 want = glm::normalize(c.target - t.position());
        EXPECT_TRUE(near(t.forward(), want)) << glm::to_string(c.target);
        EXPECT_GE(glm::dot(t.up(), glm::vec3(0, 1, 0)), -1e-4f);  // never upside down
    }
    const glm::quat before = t.rotation();
    t.look_at(t.position());  // no direction: unchanged
    EXPECT_TRUE(same_rotation(t.rotation(), before));
    // The length of the direction does not matter: (0, 0, 5) gives the identity, just as a unit
    // forward would.
    EXPECT_TRUE(same_rotation(look_rotation({0, 0, 5}), glm::quat(1, 0, 0, 0)));
    EXPECT_TRUE(near(look_rotation({1, 0, 0}) * glm::vec3(0, 1, 0), {0, 1, 0}));
    EXPECT_TRUE(
        near(look_rotation({0, 0, 2}, {0, 0, 0}) * glm::vec3(0, 0, 1), {0, 0, 1}));  // no up given
    EXPECT_TRUE(
        near(look_rotation({0, 3, 0}, {0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0}));  // up along it
}

TEST_F(Transforms, ChildrenKeepHierarchyOrder) {
    GameObject& p = scene().create("P");
    Transform& a = scene().create("A", &p).transform();
    Transform& b = scene().create("B", &p).transform();
    Transform& c = scene().create("C", &p).transform();
    EXPECT_THAT(p.transform().children(), ::testing::ElementsAre(&a, &b, &c));
    c.set_sibling_index(0);
    EXPECT_THAT(p.transform().children(), ::testing::ElementsAre(&c, &a, &b));
    EXPECT_EQ(b.sibling_index(), 2);
    // An index past the end puts the child last.
    a.set_sibling_index(99);
    EXPECT_THAT(p.transform().children(), ::testing::ElementsAre(&c, &b, &a));
    EXPECT_EQ(p.transform().child(1), &b);
    EXPECT_EQ(p.transform().find("A"), &a);
    b.set_parent(nullptr);
    EXPECT_THAT(p.transform().children(), ::testing::ElementsAre(&c, &a));
    // Without a parent the index counts among the scene's roots, where B now follows P.
    EXPECT_EQ(b.sibling_index(), 1);
    b.set_sibling_index(0);
    EXPECT_EQ(scene().roots().front(), &b.game_object());
}

}  // namespace
}  // namespace bi::test
