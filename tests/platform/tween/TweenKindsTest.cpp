// What each kind of tween moves: transforms in local and world space, rotations by mode and
// relative turns, punches and shakes coming back to their start, `from` values, the interface,
// the camera's follow offset and any property through a getter and a setter.

#include <algorithm>
#include <functional>

#include "platform/render/VirtualCamera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/tween/TweenFixture.h"

namespace bi::test {
namespace {

using TweenKinds = TweenTest;

// Compares axis by axis, so a failure says which component is off and by how much.
void expect_near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The same orientation (q and -q are one).
void expect_same_rotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them. A result
    // within 1e-5 of 1 therefore lets through a difference of about half a degree, which is
    // coarser than the number suggests.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f);
}

// Degrees 0..360, as to_euler_degrees gives them.
float yaw(const GameObject& o) {
    return to_euler_degrees(o.transform().local_rotation()).y;
}

// Runs each punch and shake through one shared loop. The object starts from a pose that is neither
// zero nor identity, so a tween that returned to a default pose instead of the captured start
// would be caught.
TEST_F(TweenKinds, PunchesAndShakesComeBackToTheirStart) {
    using Make = std::function<Tween(TweenSystem&, GameObject&)>;
    // `make` takes the system and the object, and hands back the new tween, so the loop can chain
    // the same loops, ease and callback onto every kind.
    struct Case {
        const char* name;
        Make make;
    } cases[] = {
        {"punch_scale",
         [](TweenSystem& t, GameObject& o) { return t.punch_scale(&o, glm::vec3(0.5f), 1); }},
        {"punch_rotation",
         [](TweenSystem& t, GameObject& o) {
             return t.punch_rotation(&o, {0, 0, 40}, 1, 6, 0.5f);
         }},
        {"punch_position",
         [](TweenSystem& t, GameObject& o) {
             return t.punch_position(&o, {0, 2, 0}, 1);
         }},
        {"shake_scale",
         [](TweenSystem& t, GameObject& o) { return t.shake_scale(&o, glm::vec3(0.3f), 1); }},
        {"shake_rotation",
         [](TweenSystem& t, GameObject& o) {
             return t.shake_rotation(&o, glm::vec3(30), 1, 20, 45);
         }},
        {"shake_position",
         [](TweenSystem& t, GameObject& o) {
             return t.shake_position(&o, {1, 1, 0}, 1, 10, 90, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = object();
        Transform& t = o.transform();
        const glm::vec3 scale(1.5f, 2, 1), position(3, -1, 2);
        const glm::quat rotation = euler_degrees({10, 20, 30});
        t.set_local_scale(scale);
        t.set_local_position(position);
        t.set_local_rotation(rotation);
        // The callback holds a reference to this counter, which lives for one pass only. The 32
        // frames below play both loops to their end before it goes out of scope.
        int completed = 0;
        c.make(tweens, o).loops(2).ease(Ease::linear).on_complete([&] { ++completed; });
        float farthest = 0;
        // 32 frames of 1/16 s are exactly the 2 s that two loops of one second take.
        for (int frame = 0; frame < 32; ++frame) {
            engine.step(1 / 16.f);
            // Lengths and a rotation measure share one maximum because it only has to show that
            // something moved. The untouched channels stay at about 0. A turn of 40 degrees adds 1
            // - cos(20°), about 0.06, which is well over the 1e-3 asked for below.
            farthest = std::max({farthest, glm::length(t.local_scale() - scale),
                                 glm::length(t.local_position() - position),
                                 1 - std::abs(glm::dot(t.local_rotation(), rotation))});
            // Frame 15 is the sixteenth step, so 16 / 16 = 1 s has passed and the first loop is
            // just over.
            if (frame == 15) {  // the end of the first loop is the start too
                expect_near(t.local_scale(), scale);
                expect_near(t.local_position(), position);
            }
        }
        EXPECT_GT(farthest, 1e-3f) << "it never moved";
        EXPECT_EQ(completed, 1);
        // After the end, scale and position must equal the start exactly, where the loop boundary
        // above allowed a tolerance. Any drift left behind would add up when an object is punched
        // again and again.
        EXPECT_EQ(t.local_scale(), scale);
        EXPECT_EQ(t.local_position(), position);
        expect_same_rotation(t.local_rotation(), rotation);
    }
}

// Samples a whole punch of 1 s in 128 frames and keeps the extremes of x. The object starts at 0,
// so a negative value is a swing past the start, away from the punch. Elasticity 0 must give none,
// and elasticity 1 a nearly full one.
TEST_F(TweenKinds, PunchElasticityDecidesHowFarItSwingsBackPastTheStart) {
    for (float elasticity : {0.f, 1.f}) {
        SCOPED_TRACE(testing::Message() << "elasticity " << elasticity);
        GameObject& o = object();
        tweens.punch_position(&o, {1, 0, 0}, 1, 10, elasticity).ease(Ease::linear);
        float lowest = 0, highest = 0;
        for (int frame = 0; frame < 128; ++frame) {
            engine.step(1 / 128.f);
            lowest = std::min(lowest, o.transform().local_position().x);
            highest = std::max(highest, o.transform().local_position().x);
        }
        // The tolerance leaves room for a peak that falls between two sampled frames.
        EXPECT_NEAR(highest, 1.f, 0.01f);  // the first swing reaches the punch
        if (elasticity == 0) {
            EXPECT_GE(lowest, 0.f);
        } else {
            EXPECT_LT(lowest, -0.7f);  // the second swing, 8 / 9 of the first, the other way
        }
    }
}

TEST_F(TweenKinds, ShakesFollowTheEnginesRandomAndStayWithinTheirStrength) {
    // Each call builds an engine of its own, so the random sequence begins at the seed and nothing
    // else has drawn from it. The points are returned by value because the engine and its object
    // are gone after the call.
    auto path = [](uint64_t seed) {
        Engine e(EngineOptions{.seed = seed, .echo_log = false});
        GameObject& o = e.scene().create("O");
        install_tween(e).shake_position(&o, {2, 1, 0}, 1).ease(Ease::linear);
        std::vector<glm::vec3> points;
        // 16 frames of 1/16 s cover the whole shake, including its last frame.
        for (int frame = 0; frame < 16; ++frame) {
            e.step(1 / 16.f);
            points.push_back(o.transform().local_position());
        }
        return points;
    };
    const auto a = path(3), b = path(3), c = path(4);
    // The same seed must repeat the path exactly, not just closely, while another seed must give a
    // different one.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The strength is a limit for each axis on its own, 2 on x and 1 on y, not for the length of
    // the offset. The small allowance is for rounding.
    for (const glm::vec3& p : a) {
        EXPECT_LE(std::abs(p.x), 2.f + 1e-5f);
        EXPECT_LE(std::abs(p.y), 1.f + 1e-5f);
        EXPECT_EQ(p.z, 0.f);  // no strength on z
    }
}

// Turns three objects from yaw 0 and reads them half way, because the route only shows there:
// `fast` and `beyond` end at the same orientation.
TEST_F(TweenKinds, RotationsByMode) {
    GameObject& fast = object("Fast");
    GameObject& beyond = object("Beyond");
    GameObject& quat = object("Quat");
    tweens.local_rotate_to(&fast, {0, 270, 0}, 1).ease(Ease::linear);  // the short way: -90
    tweens.local_rotate_to(&beyond, {0, 270, 0}, 1, RotateMode::beyond_360).ease(Ease::linear);
    tweens.local_rotate_to(&quat, euler_degrees({0, -120, 0}), 1).ease(Ease::linear);
    run(0.5);
    // The short way to 270 is -90, so half of it is -45, which reads as 315. With `beyond_360` the
    // whole 270 is travelled, and half of that is 135. Half of -120 is -60, which reads as 300.
    EXPECT_NEAR(yaw(fast), 315, 1e-3f);
    EXPECT_NEAR(yaw(beyond), 135, 1e-3f);
    EXPECT_NEAR(yaw(quat), 300, 1e-3f);
    run(0.5);
    expect_same_rotation(fast.transform().local_rotation(), euler_degrees({0, 270, 0}));
    expect_same_rotation(beyond.transform().local_rotation(), euler_degrees({0, 270, 0}));
}

// A full turn ends at the orientation it began with, so the yaw is read part way through a loop,
// where a tween that took the short way and stood still would show.
TEST_F(TweenKinds, RelativeTurnsAddToTheStartAndCarryOnAcrossLoops) {
    GameObject& spinner = object("Spinner");
    spinner.transform().set_local_euler_angles({0, 30, 0});
    tweens.local_rotate_to(&spinner, {0, 360, 0}, 1)
        .relative()
        .ease(Ease::linear)
        .loops(-1, LoopType::incremental);
    run(0.25);
    // The start of 30 plus a quarter of 360 is 120, and at 0.75 s it is 30 + 270 = 300.
    EXPECT_NEAR(yaw(spinner), 120, 1e-3f);
    run(0.5);
    EXPECT_NEAR(yaw(spinner), 300, 1e-3f);
    run(1);
    // At 1.75 s the turn is 30 + 630 = 660 degrees, which reads as 300 again.
    EXPECT_NEAR(yaw(spinner), 300, 1e-3f);  // a whole turn later
}

TEST_F(TweenKinds, RelativeMovesAndFromValues) {
    GameObject& o = object();
    o.transform().set_local_position({2, 0, 0});
    tweens.local_move_to(&o, {1, 0, 0}, 1).relative().ease(Ease::linear);
    GameObject& p = object("P");
    p.transform().set_local_scale(glm::vec3(9));
    tweens.scale_to(&p, glm::vec3(2), 1).from(glm::vec3(1)).ease(Ease::linear).delay(0.5f);
    tweens.scale_to(&p, glm::vec3(2), 1).from(0.5f);  // the wrong kind of value
    EXPECT_TRUE(engine.log().contains(
        "tween scale_to on 'P': the from value is not of the kind this tween moves"));
    // Clears both tweens of `p`, so the one made next is alone in writing its scale. The move on
    // `o` has another target and keeps running.
    tweens.kill_all_of(p);
    tweens.scale_to(&p, glm::vec3(2), 1).from(glm::vec3(1)).ease(Ease::linear).delay(0.5f);
    run(0.5);
    // Relative makes {1, 0, 0} a distance to add: 2 + 0.5 half way and 2 + 1 at the end.
    EXPECT_FLOAT_EQ(o.transform().local_position().x, 2.5f);
    EXPECT_FLOAT_EQ(x(p), 1.f);  // from its delay on the tween is at its from value
    run(0.5);
    EXPECT_FLOAT_EQ(o.transform().local_position().x, 3.f);
    EXPECT_FLOAT_EQ(x(p), 1.5f);
}

// The child begins at its parent's place and turn, (10, 0, 0) with yaw 90, while both goals are
// given in world space. Half way the yaw is therefore 45, and at the end the child must cancel its
// parent's turn to face the world's way.
TEST_F(TweenKinds, WorldMovesAndTurnsUnderAParent) {
    GameObject& parent = object("Parent");
    parent.transform().set_local_position({10, 0, 0});
    parent.transform().set_local_euler_angles({0, 90, 0});
    GameObject& child = engine.scene().create("Child", &parent);
    tweens.move_to(&child, {10, 4, 0}, 1).ease(Ease::linear);
    tweens.rotate_to(&child, {0, 0, 0}, 1).ease(Ease::linear);
    run(0.5);
    expect_near(child.transform().position(), {10, 2, 0});
    EXPECT_NEAR(to_euler_degrees(child.transform().rotation()).y, 45, 1e-3f);
    run(0.5);
    expect_near(child.transform().position(), {10, 4, 0});
    // The parent turns about y only, so a world offset of 4 along y stays 4 along y in local
    // space.
    expect_near(child.transform().local_position(), {0, 4, 0});
    expect_same_rotation(child.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TweenKinds, InterfaceTweens) {
    GameObject& o = object("Hand");
    Image& image = o.add_component<Image>();
    CanvasGroup& group = o.add_component<CanvasGroup>();
    GameObject& bar = object("Bar");
    Image& fill = bar.add_component<Image>();
    Image& tint = object("Tint").add_component<Image>();
    image.color = {1, 0.5f, 0.25f, 0};
    group.alpha = 0;
    fill.set_fill_amount(0);
    tint.color = colors::black;
    tweens.fade(&image, 1, 1).ease(Ease::linear);
    tweens.fade(&group, 1, 0.5f).ease(Ease::linear);
    tweens.fill_to(&fill, 1, 1).ease(Ease::linear);
    tweens.color_to(&tint, colors::white, 1).ease(Ease::linear);
    run(0.25);
    // The fade may write the alpha alone. If it wrote back a whole colour remembered from its
    // start, this red of 0 would become 1 again.
    image.color.r = 0;  // the colour is the game's to change while the alpha fades
    run(0.25);
    EXPECT_EQ(image.color, Color(0, 0.5f, 0.25f, 0.5f));
    // The group's fade lasts 0.5 s and is already over, while the other three tweens are half way.
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    EXPECT_FLOAT_EQ(fill.fill_amount(), 0.5f);
    EXPECT_EQ(tint.color, Color(0.5f, 0.5f, 0.5f, 1));
}

// Tweens a camera field and a component type that exists only in this test. The second goes
// through a getter, which supplies the start, and a setter, which receives each new value.
TEST_F(TweenKinds, CameraFollowOffsetAndAnyProperty) {
    VirtualCamera& camera = object("RunCam").add_component<VirtualCamera>();
    camera.follow_offset = {1, 5, -8};
    tweens.follow_offset_to(&camera, {1, 20, -8}, 1).ease(Ease::linear);

    struct Gauge : Component {
        float level = 0;
    };
    Gauge& gauge = object("Gauge").add_component<Gauge>();
    int sets = 0;
    tweens
        .to(
            Ref<Gauge>(&gauge), [](Gauge& g) { return g.level; },
            [&](Gauge& g, float v) {
                g.level = v;
                ++sets;
            },
            10, 1)
        .ease(Ease::linear);
    run(0.5);
    expect_near(camera.follow_offset, {1, 12.5f, -8});
    EXPECT_FLOAT_EQ(gauge.level, 5.f);
    // `run` steps by 0.125 s, so 0.5 s is four frames with one setter call each. Making the tween
    // must not call the setter.
    EXPECT_EQ(sets, 4);
}

}  // namespace
}  // namespace bi::test
