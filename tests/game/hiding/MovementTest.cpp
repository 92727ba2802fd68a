/*
 * Checks how stick input moves and animates the character, and how the picked character's skin is
 * applied. The movement tests set the stick, step frames and compare the position, heading and
 * animator state with values worked out from speed times frame time. The look tests raise the
 * character-picked event and check that skin, animator, renderer and judged texture change
 * together. A last test covers labels that turn to the camera.
 */
#include "HidingFixture.h"
#include "game/economy/StoreAutoUnlock.h"
#include "game/hiding/LookAtCam.h"

namespace hiding::test {
namespace {

struct MovementTest : HidingTest {
    void SetUp() override {
        build_level();
        // An identity camera rotation lines the stick's directions up with the world axes, because
        // movement is relative to the camera.
        camera->transform().set_rotation({1, 0, 0, 0});
    }
    glm::vec3 at() const { return player->transform().position(); }
    float heading() const { return player->transform().euler_angles().y; }
};

TEST_F(MovementTest, AtRestTheCharacterOnlyFallsToTheGroundAndStopsRunningOnce) {
    bi::GameObject& floor = object("Floor");
    floor.transform().set_position({0, -0.5f, 0});
    floor.add_component<bi::BoxCollider>().set_size({40, 1, 40});
    player->transform().set_position({0, 5, 0});  // run off a ledge
    // The run starts in mid-air, so releasing the stick tests the stop and the fall together.
    hold_stick();
    step();
    ASSERT_EQ(animator()->current_state_name(), "Run");
    release_stick();
    const glm::vec3 before = at();
    step();
    EXPECT_EQ(animator()->current_state_name(), "Idle");
    // A trigger still set here would not have been consumed by the change to Idle and could fire
    // again later.
    EXPECT_FALSE(animator()->is_trigger_set("Idle")) << "set once, from Run only";
    EXPECT_LT(at().y, before.y) << "it does not hang in the air";
    step(120);
    const glm::vec3 landed = at();
    // Compared exactly, since any sideways drift after letting go would be a fault in the resting
    // path.
    EXPECT_EQ(glm::vec2(landed.x, landed.z), glm::vec2(before.x, before.z)) << "straight down";
    EXPECT_NEAR(landed.y, 0, 0.1f);
    step(30);
    EXPECT_EQ(at(), landed) << "on the ground nothing moves";
}

TEST_F(MovementTest, RunIsTriggeredOnlyFromIdleOrHit) {
    for (const char* state : {"Idle", "Hit", "Spin", "Sit"}) {
        release_stick();
        // Puts the animator straight into the state, so the result does not depend on the previous
        // pass of the loop.
        animator()->play(state);
        hold_stick();
        step();
        const bool from_rest = std::string(state) == "Idle" || std::string(state) == "Hit";
        EXPECT_EQ(animator()->current_state_name(), from_rest ? "Run" : state) << state;
    }
}

TEST_F(MovementTest, TheCharacterTurnsTowardsTheStickRelativeToTheCameraAndRunsForward) {
    camera->transform().set_euler_angles({0, 90, 0});
    // The camera's heading of 90 plus the stick's 90 to the right gives 180.
    stick->set_axes(1, 0);  // right of the camera's view: heading 180
    const glm::vec3 start = at();
    step();
    // The turn is a slerp by 2 x frame time, so it covers a share of the angle still left and
    // slows down as it nears the target.
    const float first_turn = 2 * frame;  // TurnSpeed x frame time of the remaining angle
    const glm::quat expected = glm::slerp(
        glm::quat(1, 0, 0, 0), glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)), first_turn);
    EXPECT_NEAR(std::abs(glm::dot(player->transform().rotation(), expected)), 1, 1e-5f);
    const glm::vec3 moved = at() - start;
    // The full running speed of 10 applies from the first frame, even though the character has
    // barely turned.
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 10 * frame, 1e-3f);
    // The fall is a steady speed of 9.81 rather than a growing one; an acceleration would carry
    // another factor of the frame time.
    EXPECT_NEAR(moved.y, -9.81f * frame, 1e-3f);
    step(600);
    // Headings of 180 and -180 are the same direction, and the angle may come back as either.
    EXPECT_NEAR(std::abs(heading()), 180, 0.5f);
    const glm::vec3 last = at();
    step();
    // At heading 180 forward is negative z, so z drops by one frame's run.
    EXPECT_NEAR((at() - last).z, -10 * frame, 1e-3f);
}

TEST_F(MovementTest, ReturnLiftsASteeringCharacterInThatFrame) {
    ui->set_enabled(false);  // Return also ends the level through the interface manager
    hold_stick();
    step();
    const float y = at().y;
    input.press_key(bi::Key::enter);
    step();
    // The rise equals jump_lift alone, so the usual fall is not subtracted in that frame.
    EXPECT_NEAR(at().y - y, JoystickMovement::jump_lift, 1e-4f);
    input.set_dev_keys(false);
    // The key is released for a frame so that the next press counts as a new one, and a missing
    // jump is then due to the developer keys being off.
    input.release_key(bi::Key::enter);
    step();
    input.press_key(bi::Key::enter);
    const float before = at().y;
    step();
    EXPECT_LT(at().y, before) << "only as a developer key";
}

TEST_F(MovementTest, ADisabledOrUnstartedMovementDoesNothing) {
    hold_stick();
    movement->set_enabled(false);
    const glm::vec3 before = at();
    step(5);
    EXPECT_EQ(at(), before);
    // IsMOving follows the stick and not the component, so it still answers true while movement is
    // disabled.
    EXPECT_TRUE(movement->IsMOving());
    release_stick();
    EXPECT_FALSE(movement->IsMOving());

    bi::GameObject& other = object("Other");
    other.add_component<bi::CharacterController>();
    auto& unstarted = other.add_component<JoystickMovement>();
    unstarted.joyStick = stick;
    hold_stick();
    step(5);
    // Even with the stick held it neither runs nor falls.
    EXPECT_EQ(other.transform().position(), glm::vec3(0));
}

struct CharacterLookTest : HidingTest {};

TEST_F(CharacterLookTest, ThePickedCharacterDecidesSkinAnimatorAndPaintedRenderer) {
    // The pick is stored before the level is built, so the right skin must show without an event
    // being raised.
    store.set_int("isPickedAuto", 1);
    build_level();
    const auto shows = [&](int id) {
        EXPECT_TRUE(skins[id]->active_self());
        EXPECT_FALSE(skins[1 - id]->active_self());
        EXPECT_EQ(hider->currentRend.get(), skins[id]->get_component<bi::MeshRenderer>());
        EXPECT_EQ(look->GetAnimator(), skins[id]->get_component<bi::Animator>());
    };
    shows(1);

    StoreAutoUnlock::OnNewCharacterPicked.raise(0);
    shows(0);
    // The judgement reads the new skin's paint.
    paint_all(level_colors[1][0]);
    build([&] { make_spot("Spot", {0, 0, 10}); });
    hold_stick();
    place_player({0, 0, 10});
    release_stick();
    step(2);
    EXPECT_FALSE(mode->paintingMode);
    EXPECT_EQ(mode->t, skins[0]->get_component<bi::MeshRenderer>()->material().main_texture);

    // An unknown character leaves the current skin in place and logs an error, so the character
    // never ends up without one.
    StoreAutoUnlock::OnNewCharacterPicked.raise(5);
    shows(0);
    EXPECT_TRUE(logged(bi::LogLevel::error, "no skin for character 5"));

    // Once disabled, the component must ignore the event; character 1 is valid, so a reaction
    // would be visible.
    look->set_enabled(false);
    StoreAutoUnlock::OnNewCharacterPicked.raise(1);
    shows(0);
}

TEST_F(CharacterLookTest, WorldSpaceElementsFaceTheCamera) {
    build_level();
    bi::GameObject& label = object("Label");
    label.add_component<LookAtCam>();
    label.transform().set_position({3, 0, 4});
    step();
    const glm::vec3 to_camera =
        glm::normalize(camera->transform().position() - label.transform().position());
    // Both vectors have length 1, so a dot product of 1 means the label's forward axis points
    // straight at the camera.
    EXPECT_NEAR(glm::dot(label.transform().forward(), to_camera), 1, 1e-5f);
}

}  // namespace
}  // namespace hiding::test
