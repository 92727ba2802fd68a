/*
 * Drives an on-screen joystick with pointer and key input and checks the axes and handle position
 * that result. A pointer offset from the centre is divided by the background's radius and clamped
 * to length 1, and the handle moves along the same vector in canvas units. Presses, moves and
 * releases are followed by step(), which runs the frame in which the stick reacts to them, whereas
 * set_axes and hiding the object show at once.
 */
#include <glm/geometric.hpp>

#include "platform/ui/FixedJoystick.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

// A 400-unit joystick (100 pixels across) with its centre at (300, 300) units, and a handle.
class Joystick : public UiTest {
protected:
    Image& background = image("Joystick", root, {300, 300}, {400, 400});
    Image& knob = image("Handle", background.game_object(), {200, 200}, {100, 100});
    FixedJoystick& stick = background.game_object().add_component<FixedJoystick>();
    const glm::vec2 centre = pixels({300, 300});  // radius 100 pixels

    void SetUp() override { stick.handle = knob.game_object().get_component<RectTransform>(); }
    void press_at_offset(glm::vec2 offset_pixels) {
        input.press_pointer(centre + offset_pixels);
        step();
    }
};

struct DragCase {
    glm::vec2 offset;  // pixels from the centre
    float dead_zone;
    glm::vec2 expected;
};

class JoystickDrag : public Joystick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, OffsetFromTheCentreGivesTheAxes) {
    stick.dead_zone = GetParam().dead_zone;
    press_at_offset(GetParam().offset);
    const glm::vec2 expected = GetParam().expected;
    EXPECT_TRUE(stick.dragging());
    EXPECT_NEAR(stick.horizontal(), expected.x, 1e-5f);
    EXPECT_NEAR(stick.vertical(), expected.y, 1e-5f);
    EXPECT_EQ(stick.direction(), glm::vec2(stick.horizontal(), stick.vertical()));
    EXPECT_LE(glm::length(stick.direction()), 1 + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDrag,
    ::testing::Values(DragCase{{50, 0}, 0, {0.5f, 0}},                      //
                      DragCase{{0, -100}, 0, {0, -1}},                      // the rim
                      DragCase{{30, 40}, 0, {0.3f, 0.4f}},                  //
                      DragCase{{100, 100}, 0, {0.70710678f, 0.70710678f}},  // corner: clamped
                      DragCase{{15, 0}, 0.2f, {0, 0}},                      // inside the dead zone
                      DragCase{{30, 0}, 0.2f, {0.3f, 0}}));                 // past it: not rescaled

TEST_F(Joystick, DragFollowsThePointerBeyondTheRimAndReleaseCentres) {
    press_at_offset({10, 0});
    // Four radii out. The press began inside, so the drag holds; the axis stops at -1, and -1
    // times the 200-unit radius puts the handle at -200.
    input.move_pointer(centre + glm::vec2(-400, 0));  // far outside the background
    step();
    EXPECT_FLOAT_EQ(stick.horizontal(), -1);
    EXPECT_EQ(knob.game_object().get_component<RectTransform>()->anchored_position,
              glm::vec2(-200, 0))
        << "the handle sits on the rim, one background radius (in canvas units) from the centre";
    input.release_pointer();
    step();
    EXPECT_FALSE(stick.dragging());
    EXPECT_EQ(stick.direction(), glm::vec2(0));
    EXPECT_EQ(knob.game_object().get_component<RectTransform>()->anchored_position, glm::vec2(0));
}

TEST_F(Joystick, APressOutsideOrOnAPanelAboveDoesNotDrag) {
    press_at_offset({120, 0});
    EXPECT_FALSE(stick.dragging());
    input.release_pointer();
    step();
    image("Pause menu", root, {540, 960}, {1080, 1920});
    press_at_offset({10, 10});
    EXPECT_FALSE(stick.dragging());
    EXPECT_EQ(stick.direction(), glm::vec2(0));
}

TEST_F(Joystick, PressOnTheHandleDrags) {
    stick.handle_range = 0.5f;
    press_at_offset({0, 20});  // the handle lies over the centre
    EXPECT_TRUE(stick.dragging());
    // handle_range does not touch the axes: 20 of 100 pixels is 0.2 either way. It shortens the
    // handle's travel, 0.2 * 0.5 * 200 = 20 units.
    EXPECT_FLOAT_EQ(stick.vertical(), 0.2f);
    EXPECT_EQ(stick.handle->anchored_position, glm::vec2(0, 20))
        << "0.2 of half a radius of 200 units";
}

TEST_F(Joystick, ArrowKeysSteerAndScriptsSetTheAxes) {
    input.press_key(Key::right);
    input.press_key(Key::up);
    step();
    EXPECT_NEAR(stick.horizontal(), 0.70710678f, 1e-6f);
    EXPECT_NEAR(stick.vertical(), 0.70710678f, 1e-6f);
    input.release_key(Key::up);
    step();
    EXPECT_EQ(stick.direction(), glm::vec2(1, 0));
    input.release_key(Key::right);
    step();
    EXPECT_EQ(stick.direction(), glm::vec2(0));

    stick.set_axes(3, 0);
    EXPECT_EQ(stick.direction(), glm::vec2(1, 0));
    // No key is held here. Letting go of the last arrow key centred the stick above, but frames
    // without any key must not wipe a value from set_axes.
    engine.run_frames(3, 1.f / 60);
    EXPECT_EQ(stick.direction(), glm::vec2(1, 0)) << "a scripted value stays";
    stick.set_axes(0.5f, -0.5f);
    EXPECT_EQ(stick.direction(), glm::vec2(0.5f, -0.5f));

    press_at_offset({0, 50});
    EXPECT_EQ(stick.direction(), glm::vec2(0, 0.5f)) << "a drag takes over";
}

TEST_F(Joystick, HidingTheJoystickMidDragCentresIt) {
    press_at_offset({50, 0});
    ASSERT_FLOAT_EQ(stick.horizontal(), 0.5f);
    // Deactivating the object resets the stick by itself, before another frame runs. The pointer
    // is not released in this test, so it is still down when the object comes back.
    background.game_object().set_active(false);
    EXPECT_EQ(stick.direction(), glm::vec2(0));
    background.game_object().set_active(true);
    step();
    EXPECT_FALSE(stick.dragging()) << "the press that began before does not resume a drag";
    EXPECT_EQ(stick.direction(), glm::vec2(0));
}

}  // namespace
}  // namespace bi::test
