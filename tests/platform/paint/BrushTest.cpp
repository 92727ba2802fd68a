/*
 * Paints a small cube with sphere and decal brushes and reads single texels back to pin down
 * reach, falloff, target selection and stroke timing. The fixture builds an engine and one
 * paintable cube; a test spawns a brush, sets its fields, then calls paint or steps the engine.
 * Results are checked by walking the cube's position map, which ties a texel to its place on the
 * surface, or by reading a texel known to lie under the stroke. The cube keeps its paint between
 * strokes, so tests that compare several strokes clear it first.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintSphere.h"
#include "tests/platform/paint/PaintFixture.h"

namespace bi::test {
namespace {

// A white unwrapped cube, 64 x 48 texels, and brushes to paint it with.
class Brushes : public ::testing::Test {
protected:
    // Must stay declared before the cube: members initialise in declaration order, and the cube is
    // made inside this engine.
    std::unique_ptr<Engine> engine = quiet_engine();
    PaintableTexture& cube = make_paintable(*engine, "Cube", unwrapped_cube(), 64, 48);

    // Each call adds another object to the scene, which owns it. A brush lays nothing by itself
    // until paint is called or paint_every_frame is set.
    template <class Brush>
    Brush& brush(float radius, float hardness, const Color& color = colors::red) {
        Brush& b = engine->scene().create("Brush").add_component<Brush>();
        b.radius = radius;
        b.hardness = hardness;
        b.color = color;
        return b;
    }
    // Calls `f(surface, texel bytes)` for every covered texel.
    template <class F>
    void each_covered(F&& f) {
        // The loop limits repeat the 64 x 48 given to the cube and must change with it. A null
        // entry is a texel no surface covers, so it is passed over.
        const PositionMap& map = cube.position_map();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (const SurfaceTexel* s = map.at(x, y)) f(*s, texel(cube, x, y));
    }
};

struct SphereCase {
    float radius;
    float hardness;
};

// WithParamInterface supplies GetParam without a second ::testing::Test base, since Brushes
// already brings one.
class SphereStrokes : public Brushes, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(SphereStrokes, PaintTheTexelsWithinTheRadiusAndNothingElse) {
    const SphereCase c = GetParam();
    const glm::vec3 point(0.1f, -0.05f, 0.5f);  // on the +z face
    EXPECT_TRUE(brush<PaintSphere>(c.radius, c.hardness).paint(point));
    int painted = 0;
    each_covered([&](const SurfaceTexel& s, glm::u8vec4 t) {
        const float d = glm::distance(s.position, point);
        if (d > c.radius) {
            EXPECT_EQ(t, glm::u8vec4(255)) << "outside at " << d;
        }
        // Stops at 0.45 of the radius because the softest case, hardness 0, must still be more
        // than half strength there.
        if (d < c.radius * 0.45f) {
            EXPECT_LT(t.g, 128) << "inside at " << d;
        }
        if (c.hardness == 1 && d <= c.radius) {
            EXPECT_EQ(t.g, 0) << "inside a hard edge at " << d;
        }
        if (d <= c.radius && t != glm::u8vec4(255)) ++painted;
        // The far face is a full unit from the point and the largest radius is 0.45, so paint here
        // would mean the stroke went through the cube.
        if (s.position.z < -0.49f) {
            EXPECT_EQ(t, glm::u8vec4(255)) << "the far face was painted";
        }
    });
    EXPECT_GT(painted, 0);
}

// Only the 0.45 radius reaches round an edge: the point is at x = 0.1, so the +x face is 0.4 away,
// beyond the 0.3 brushes.
INSTANTIATE_TEST_SUITE_P(RadiusAndHardness, SphereStrokes,
                         ::testing::Values(SphereCase{0.1f, 1}, SphereCase{0.3f, 1},
                                           SphereCase{0.3f, 0}, SphereCase{0.45f, 0.5f}));

TEST_F(Brushes, HardnessDecidesTheStrengthNearTheEdge) {
    // Red on a fine white wall (1 unit over 256 texels): green falls from 255 as the strength
    // rises. Distances are fractions of the radius; the centre is full strength whatever the
    // hardness.
    PaintableTexture& wall = make_paintable(*engine, "Wall", Mesh::quad(1, 1), 256, 256);
    // Ten units away from the cube, so that the stroke, which names no targets, reaches the wall
    // alone.
    wall.transform().set_position({10, 0, 0});
    // The 240 minimum also rules out a straight-line falloff: at 0.9 of the radius that would
    // leave a tenth of the strength, green about 230.
    struct Case {
        float hardness;
        float at;
        int green_min, green_max;
    } cases[] = {
        {1, 0.9f, 0, 0},    {0, 0.9f, 240, 254},      // a hard edge against a nearly faded one
        {1, 0.0f, 0, 0},    {0, 0.0f, 0, 1},          // the centre
        {0.5f, 0.4f, 0, 0}, {0.5f, 0.75f, 115, 140},  // full inside the hard part, half way out
    };
    const float radius = 0.4f;
    const glm::vec3 centre(10, 0, 0);
    for (const Case& c : cases) {
        // Without this a case would start on the red left by the one before, and the faint stroke
        // could never show a green of 240.
        wall.clear(colors::white);
        brush<PaintSphere>(radius, c.hardness).paint(centre);
        // The texel at `at * radius` from the centre along the wall's x axis (u runs along -x).
        const int x = 128 - int(std::lround(c.at * radius * 256)) - 1;
        // For 0.9 the offset is 0.9 * 0.4 * 256 = 92 texels, so x is 35; for the centre it is 127,
        // half a texel off the middle.
        const glm::u8vec4 value = texel(wall, x, 127);
        EXPECT_GE(int(value.g), c.green_min) << "hardness " << c.hardness << " at " << c.at;
        EXPECT_LE(int(value.g), c.green_max) << "hardness " << c.hardness << " at " << c.at;
        EXPECT_EQ(value.r, 255);
    }
}

TEST_F(Brushes, OneStrokeAppliesTheTextureOnceAndAMissChangesNothing) {
    PaintSphere& sphere = brush<PaintSphere>(0.3f, 1);
    const uint64_t before = cube.texture()->version();
    EXPECT_TRUE(sphere.paint({0, 0, 0.5f}));
    EXPECT_EQ(cube.texture()->version(), before + 1);
    EXPECT_FALSE(sphere.paint({0, 3, 0}));
    // Holds because hardness 1 left every texel in reach fully red, with no partly painted rim to
    // deepen.
    EXPECT_FALSE(sphere.paint({0, 0, 0.5f}));  // the same colour again changes no texel
    EXPECT_EQ(cube.texture()->version(), before + 1);
}

TEST_F(Brushes, StrokesMeasureInWorldUnitsOnAMovedTurnedAndStretchedObject) {
    Transform& t = cube.transform();
    t.set_position({5, 1, -2});
    t.set_rotation(euler_degrees({0, 90, 0}));
    t.set_local_scale({2, 1, 1});
    // Taken after all three setters, or it would miss part of the placement. The stretch doubles
    // local x, so the 0.2 below counts as 0.4 in world units.
    const glm::mat4 to_world = t.local_to_world();
    // The +z face's centre lands at the world point the +z axis is turned to.
    const glm::vec3 world_point = glm::vec3(to_world * glm::vec4(0.2f, 0, 0.5f, 1));
    const float radius = 0.35f;
    brush<PaintSphere>(radius, 1).paint(world_point);
    int painted = 0;
    each_covered([&](const SurfaceTexel& s, glm::u8vec4 v) {
        // Texel positions are in the object's own space and must be transformed before measuring.
        // Texels within 0.01 of the radius go unchecked, as rounding may put them on either side.
        const float d = glm::distance(glm::vec3(to_world * glm::vec4(s.position, 1)), world_point);
        if (d > radius + 0.01f) {
            EXPECT_EQ(v, glm::u8vec4(255)) << d;
        }
        if (d < radius - 0.01f) {
            EXPECT_EQ(v.g, 0) << d;
        }
        painted += v.g == 0;
    });
    EXPECT_GT(painted, 0);
}

TEST_F(Brushes, DecalSkipsSurfacesFacingAwayFromTheSpray) {
    // A spray from the front along -z, deep enough to pass through the whole cube: only the
    // front face is painted, never the back face the line also crosses.
    PaintDecal& decal = brush<PaintDecal>(0.3f, 1, colors::blue);
    // From z = 0.6 the front face is 0.1 ahead and the back face 1.1, both within reach, so only
    // the facing test keeps the back white.
    decal.depth = 2;
    EXPECT_TRUE(decal.paint({0, 0, 0.6f}, {0, 0, -1}));
    int front = 0;
    each_covered([&](const SurfaceTexel& s, glm::u8vec4 v) {
        const float across = glm::length(glm::vec2(s.position));
        if (s.position.z > 0.49f && across < 0.29f) {
            EXPECT_EQ(v, glm::u8vec4(0, 0, 255, 255));
            ++front;
        } else if (s.position.z < 0.49f || across > 0.31f) {
            EXPECT_EQ(v, glm::u8vec4(255))
                << "painted at " << s.position.x << "," << s.position.y << "," << s.position.z;
        }
    });
    EXPECT_GT(front, 0);
}

TEST_F(Brushes, DecalSpraysAlongItsForwardAndStopsAtItsDepth) {
    PaintDecal& decal = brush<PaintDecal>(0.3f, 1, colors::green);
    // With no direction argument, paint sprays along this rotation's forward.
    decal.transform().set_rotation(
        look_rotation({0, 0, 1}));  // pointing at the back face from behind
    decal.depth = 0.2f;
    EXPECT_FALSE(decal.paint({0, 0, -0.9f}));  // the face is 0.4 ahead: out of reach
    EXPECT_TRUE(decal.paint({0, 0, -0.6f}));
    each_covered([&](const SurfaceTexel& s, glm::u8vec4 v) {
        if (s.position.z > -0.49f) {
            EXPECT_EQ(v, glm::u8vec4(255));
        }
    });
    // A zero direction cannot be normalised; the call paints nothing, returns false and logs the
    // reason.
    EXPECT_FALSE(decal.paint({0, 0, 0.6f}, {0, 0, 0}));
    EXPECT_TRUE(engine->log().contains("spray direction has no length"));
}

TEST_F(Brushes, TargetsLayersAndEnabledDecideWhatIsPainted) {
    PaintableTexture& other = make_paintable(*engine, "Other", unwrapped_cube(), 64, 48);
    const glm::vec3 front(0, 0, 0.5f);
    // Both cubes stand in the same place, so one stroke reaches either. A face is 16 texels wide,
    // and texel 24, 24 lies beside the middle of the +z face.
    const auto painted = [&](PaintableTexture& p) { return texel(p, 24, 24) != glm::u8vec4(255); };
    const auto reset = [&] {
        cube.clear(colors::white);
        other.clear(colors::white);
    };

    PaintSphere& sphere = brush<PaintSphere>(0.2f, 1);
    sphere.paint(front);  // no targets: every enabled paintable texture
    EXPECT_TRUE(painted(cube) && painted(other));

    reset();
    sphere.targets = {Ref<PaintableTexture>(&other)};
    sphere.paint(front);
    EXPECT_FALSE(painted(cube));
    EXPECT_TRUE(painted(other));

    reset();
    sphere.targets.clear();
    other.game_object().set_layer(3);
    sphere.layers = ~(1 << 3);
    sphere.paint(front);
    EXPECT_TRUE(painted(cube));
    EXPECT_FALSE(painted(other));

    reset();
    // All bits set means every layer, which leaves the disabled component as the only reason for
    // the cube to stay white.
    sphere.layers = -1;
    cube.set_enabled(false);
    // From here `other` dangles, so neither `reset` nor `painted(other)` may be called again.
    engine->scene().destroy_now(other.game_object());
    sphere.paint(front);
    EXPECT_FALSE(painted(cube));
}

TEST_F(Brushes, PaintEveryFramePaintsAtTheBrushesOwnPosition) {
    PaintSphere& sphere = brush<PaintSphere>(0.2f, 1);
    sphere.transform().set_position({0, 0, 0.5f});
    // A step with the flag still off shows that the later paint comes from paint_every_frame
    // alone.
    engine->step(1 / 60.f);
    EXPECT_EQ(texel(cube, 24, 24), glm::u8vec4(255));
    sphere.paint_every_frame = true;
    engine->step(1 / 60.f);
    EXPECT_EQ(texel(cube, 24, 24), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(Brushes, AStrokeSpacingPaintsOnlyOnceTheBrushHasMovedThatFar) {
    PaintSphere& sphere = brush<PaintSphere>(0.1f, 1);
    sphere.paint_every_frame = true;
    sphere.stroke_spacing = 0.2f;
    // Set before the first step, so this is the start the spacing is measured from.
    sphere.transform().set_position({-0.25f, 0, 0.5f});
    const auto any_painted = [&] {
        bool any = false;
        each_covered(
            [&](const SurfaceTexel&, glm::u8vec4 v) { any = any || v != glm::u8vec4(255); });
        return any;
    };
    engine->run_for(0.5, 1 / 60.f);
    EXPECT_FALSE(any_painted()) << "standing where it started, it lays nothing";
    sphere.transform().set_position({-0.1f, 0, 0.5f});
    engine->step(1 / 60.f);
    EXPECT_FALSE(any_painted()) << "0.15 from the start is short of the spacing";
    sphere.transform().set_position({0.25f, 0, 0.5f});
    engine->step(1 / 60.f);
    // x = 0.25 is 4 texels right of the middle at 16 texels per unit, hence 28.
    EXPECT_EQ(texel(cube, 28, 24), glm::u8vec4(255, 0, 0, 255));
    // Strokes laid every 0.2 along the way would include one at x = -0.05, whose 0.1 radius covers
    // this texel at about -0.09.
    EXPECT_EQ(texel(cube, 22, 24), glm::u8vec4(255))
        << "one stroke where it arrived, no trail behind";
}

}  // namespace
}  // namespace bi::test
