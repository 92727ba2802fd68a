// The world's own geometry for trigger pairs and rays: overlap just inside and just outside
// touching for every pair of kinds (including boxes that only an edge-by-edge axis separates,
// and capsules passing a box's edge or corner), overlaps deeper than a depth, and ray hits on
// capsules, spheres and turned boxes. Distances were worked out independently by dense sampling.

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/physics/Primitive.h"

namespace bi {
namespace {

// The last argument holds half sizes, so this box spans -1 to 1 on each axis.
// BoxCollider::set_size in the other tests takes full sizes instead.
const Primitive unit_box = Primitive::box({0, 0, 0}, glm::mat3(1), {1, 1, 1});

// The radius reaches past both ends of the segment: from y = 0 to 2 with radius 0.5 the solid
// spans -0.5 to 2.5.
Primitive segment(const glm::vec3& a, const glm::vec3& b, float r) {
    return Primitive::capsule(a, b, r);
}

// Table cases print as their names.
template <class Case>
requires requires(const Case& c) {
    // The constraint keeps this overload to types with a `name`. It stands in the same unnamed
    // namespace as the case structs, where argument-dependent lookup from gtest finds it.
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

struct OverlapCase {
    const char* name;
    Primitive p, q;
    bool overlap;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

// Each pair is asked both ways round, because the answer must not depend on which shape comes
// first, also when the two are of different kinds.
TEST_P(Overlap, MatchesTheGeometry) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(overlap(c.p, c.q), c.overlap);
    EXPECT_EQ(overlap(c.q, c.p), c.overlap);
}

// Separated only along the cross product of an edge of each (by 0.09), overlapping when moved
// in to 0.9 of the distance.
const glm::mat3 skew = glm::mat3_cast(euler_degrees({25, 50, 85}));
const glm::vec3 skew_half(0.5f, 1.5f, 0.7f);
const glm::vec3 skew_at(2.1f, 0.36f, 1.11f);

// Most pairs of cases straddle the touching distance by about 0.01. The crossed capsules have
// radii adding up to 1 and axes 1.01 or 0.99 apart. The capsule over the box runs at z = 1.6,
// which is 0.6 above the top, so radius 0.59 misses and 0.61 touches. The one by the corner passes
// the upright edge at (0.4, 0.5), a distance of sqrt(0.41) = 0.640, between 0.63 and 0.65. The
// small sphere inside the box reaches no face, yet overlaps, since shapes count as solid.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overlap,
    ::testing::Values(
        OverlapCase{"SpheresJustApart", Primitive::sphere({0, 0, 0}, 1),
                    Primitive::sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"SpheresJustTouching", Primitive::sphere({0, 0, 0}, 1),
                    Primitive::sphere({1.99f, 0, 0}, 1), true},
        OverlapCase{"CrossedCapsulesApart", segment({-2, 0, 0}, {2, 0, 0}, 0.5f),
                    segment({0, -2, 1.01f}, {0, 2, 1.01f}, 0.5f), false},
        OverlapCase{"CrossedCapsulesTouching", segment({-2, 0, 0}, {2, 0, 0}, 0.5f),
                    segment({0, -2, 0.99f}, {0, 2, 0.99f}, 0.5f), true},
        OverlapCase{"ParallelCapsulesEndToEndApart", segment({0, 0, 0}, {0, 2, 0}, 0.5f),
                    segment({0, 3.01f, 0}, {0, 5, 0}, 0.5f), false},
        OverlapCase{"CapsuleOverBoxEdgeApart", segment({2, -1, 1.6f}, {-1, 2, 1.6f}, 0.59f),
                    unit_box, false},
        OverlapCase{"CapsuleOverBoxEdgeTouching", segment({2, -1, 1.6f}, {-1, 2, 1.6f}, 0.61f),
                    unit_box, true},
        OverlapCase{"CapsuleByBoxCornerApart", segment({1.4f, 1.5f, 3}, {1.4f, 1.5f, -0.5f}, 0.63f),
                    unit_box, false},
        OverlapCase{"CapsuleByBoxCornerTouching",
                    segment({1.4f, 1.5f, 3}, {1.4f, 1.5f, -0.5f}, 0.65f), unit_box, true},
        OverlapCase{"SkewCapsuleApart", segment({3, 0.3f, -2}, {0.2f, 2.5f, 2}, 0.675f), unit_box,
                    false},
        OverlapCase{"SkewCapsuleTouching", segment({3, 0.3f, -2}, {0.2f, 2.5f, 2}, 0.695f),
                    unit_box, true},
        OverlapCase{"CapsuleThroughBox", segment({-3, 0.2f, 0}, {3, 0.2f, 0}, 0.1f), unit_box,
                    true},
        OverlapCase{"SphereInsideBox", Primitive::sphere({0.2f, 0, 0}, 0.1f), unit_box, true},
        OverlapCase{"BoxesFaceToFaceApart", unit_box,
                    Primitive::box({2.01f, 0.5f, 0}, glm::mat3(1), {1, 1, 1}), false},
        OverlapCase{"BoxesFaceToFaceTouching", unit_box,
                    Primitive::box({1.99f, 0.5f, 0}, glm::mat3(1), {1, 1, 1}), true},
        OverlapCase{"BoxesApartOnlyEdgeByEdge", unit_box, Primitive::box(skew_at, skew, skew_half),
                    false},
        OverlapCase{"SkewBoxesOverlapping", unit_box,
                    Primitive::box(skew_at * 0.9f, skew, skew_half), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Overlaps deeper than 0.01: a character's capsule standing on a box or sunk into it, a sphere's
// core inside a box, spheres, and boxes (which answer yes whenever they overlap).
struct DeeperCase {
    const char* name;
    Primitive p, q;
    // The expected answer for a depth of 0.01, the one depth the test asks about.
    bool deeper;
};

class Deeper : public ::testing::TestWithParam<DeeperCase> {};

TEST_P(Deeper, AnswersByHowFarTheyOverlap) {
    const DeeperCase& c = GetParam();
    EXPECT_EQ(overlaps_deeper(c.p, c.q, 0.01f), c.deeper);
    EXPECT_EQ(overlaps_deeper(c.q, c.p, 0.01f), c.deeper);
}

// The standing capsule's axis ends at y = 1.5 and the box's top is at 1, so the depth is the
// radius less 0.5: 0, 0.005 and 0.02 for the three radii, and just the last exceeds 0.01. The
// spheres sink 0.005 and 0.02 in the same way. The small sphere's radius is less than the depth
// itself, so shrinking it by the depth would leave a negative radius, but with its centre inside
// the box the answer must still be yes. The boxes at 1.999 overlap by a mere 0.001 and still
// answer yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Deeper,
    ::testing::Values(DeeperCase{"CapsuleStandingOnABox", segment({0, 1.5f, 0}, {0, 3, 0}, 0.5f),
                                 unit_box, false},
                      DeeperCase{"CapsuleSunkLessThanTheDepth",
                                 segment({0, 1.5f, 0}, {0, 3, 0}, 0.505f), unit_box, false},
                      DeeperCase{"CapsuleSunkMoreThanTheDepth",
                                 segment({0, 1.5f, 0}, {0, 3, 0}, 0.52f), unit_box, true},
                      DeeperCase{"SmallSphereWithItsCoreInside",
                                 Primitive::sphere({0.2f, 0, 0}, 0.005f), unit_box, true},
                      DeeperCase{"SpheresOverlappingLess", Primitive::sphere({0, 0, 0}, 1),
                                 Primitive::sphere({1.995f, 0, 0}, 1), false},
                      DeeperCase{"SpheresOverlappingMore", Primitive::sphere({0, 0, 0}, 1),
                                 Primitive::sphere({1.98f, 0, 0}, 1), true},
                      DeeperCase{"BoxesBarelyOverlapping", unit_box,
                                 Primitive::box({1.999f, 0.5f, 0}, glm::mat3(1), {1, 1, 1}), true},
                      DeeperCase{"BoxesApart", unit_box,
                                 Primitive::box({2.01f, 0.5f, 0}, glm::mat3(1), {1, 1, 1}), false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RayCase {
    const char* name;
    Primitive shape;
    glm::vec3 origin, direction;
    float max_distance;
    // When this is false, the distance and normal below are placeholders that the test does not
    // compare.
    bool hits;
    float distance;
    glm::vec3 normal;
};

class Ray : public ::testing::TestWithParam<RayCase> {};

TEST_P(Ray, HitsWhereTheSurfaceIs) {
    const RayCase& c = GetParam();
    float distance = -1;
    glm::vec3 normal(0);
    // The direction is normalised here, so the table may give one of any length, and both the
    // reach and the reported distance are plain lengths.
    ASSERT_EQ(
        raycast(c.shape, c.origin, glm::normalize(c.direction), c.max_distance, distance, normal),
        c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(normal - c.normal), 0, 1e-4f);
}

const Primitive upright = segment({0, 0, 0}, {0, 2, 0}, 0.5f);
// A 45 degree turn about y points an upright edge along +x, at x = sqrt(2) = 1.414.
const Primitive turned_box =
    Primitive::box({0, 0, 0}, glm::mat3_cast(euler_degrees({0, 45, 0})), {1, 1, 1});

// Distances follow from the surface the ray meets. At 0.3 off the axis the top cap is sqrt(0.25 -
// 0.09) = 0.4 above its centre at y = 2, so a ray from y = 5 travels 2.6, and the normal is (0.3,
// 0.4) / 0.5 = (0.6, 0.8). On the turned box, z = 0.3 puts the face at x = 1.414 - 0.3 = 1.114,
// which is 3.886 from x = 5. A ray that starts inside a capsule or box reports no hit, not the far
// side.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ray,
    ::testing::Values(
        RayCase{"CapsuleSide", upright, {3, 1, 0}, {-1, 0, 0}, 10, true, 2.5f, {1, 0, 0}},
        RayCase{"CapsuleTop", upright, {0, 5, 0}, {0, -1, 0}, 10, true, 2.5f, {0, 1, 0}},
        RayCase{"CapsuleTopOffCentre",
                upright,
                {0.3f, 5, 0},
                {0, -1, 0},
                10,
                true,
                2.6f,
                {0.6f, 0.8f, 0}},
        RayCase{"CapsuleAlongItsAxisFromBelow",
                upright,
                {0.2f, -5, 0},
                {0, 1, 0},
                10,
                true,
                4.5417424f,
                {0.4f, -0.9165151f, 0}},
        RayCase{"CapsulePassedBy", upright, {3, 1, 0.6f}, {-1, 0, 0}, 10, false, 0, {}},
        RayCase{"CapsuleFromInside", upright, {0, 1, 0}, {1, 0, 0}, 10, false, 0, {}},
        RayCase{"CapsuleBeyondReach", upright, {3, 1, 0}, {-1, 0, 0}, 2.4f, false, 0, {}},
        RayCase{"Sphere",
                Primitive::sphere({0, 0, 0}, 1),
                {0, 0, -5},
                {0, 0, 1},
                10,
                true,
                4,
                {0, 0, -1}},
        RayCase{"TurnedBoxFace",
                turned_box,
                {5, 0, 0.3f},
                {-1, 0, 0},
                10,
                true,
                3.8857864f,
                {0.70710678f, 0, 0.70710678f}},
        RayCase{"TurnedBoxMissed", turned_box, {5, 1.01f, 0}, {-1, 0, 0}, 10, false, 0, {}},
        RayCase{"BoxFromInside", unit_box, {0.5f, 0, 0}, {1, 0, 0}, 10, false, 0, {}},
        RayCase{"BoxBehind", unit_box, {3, 0, 0}, {1, 0, 0}, 10, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bi
