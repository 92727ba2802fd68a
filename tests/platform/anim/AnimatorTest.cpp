// The animator's state machine, events and poses, stepped frame by frame on the example
// controller (fixtures/character.json).

#include <gmock/gmock.h>

#include "platform/core/Log.h"
#include "tests/platform/anim/AnimTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using AnimatorStates = AnimTest;

// Steps an Animator through the example controller in frames of 0.125 s and checks its states,
// events and poses. set_trigger only marks a trigger; a later frame takes the transition and
// leaves the new state at time 0, so two frames after a trigger the state is 0.125 s old. play
// enters its state at once, so the next frame already advances it. Run and Hit last 0.5 s, which
// makes one frame a quarter of their normalized time. Each test gets its own engine, log and
// character from the fixture.
TEST_F(AnimatorStates, StartsInTheDefaultStateAndOverAgainWhenItsObjectIsActivatedAgain) {
    Animator& animator = make_character();
    EXPECT_EQ(animator.current_state_name(), "Idle");

    animator.set_trigger("Run");
    frames(2);
    animator.set_enabled(false);
    animator.set_enabled(true);
    EXPECT_TRUE(animator.is_in_state("Run")) << "disabling the component only pauses it";

    // Left pending, to show that reactivating the object clears triggers as well as the state and
    // its time. No frame runs in between, so the return to Idle cannot come from the transition.
    animator.set_trigger("Idle");
    animator.game_object().set_active(false);
    animator.game_object().set_active(true);
    EXPECT_TRUE(animator.is_in_state("Idle"));
    EXPECT_EQ(animator.normalized_time(), 0.f);
    EXPECT_FALSE(animator.is_trigger_set("Idle"));
}

TEST_F(AnimatorStates, TriggerStaysSetUntilATransitionTakesIt) {
    Animator& animator = make_character();
    animator.set_trigger("Idle");  // only Run -> Idle uses it
    frames(5);
    EXPECT_TRUE(animator.is_in_state("Idle"));
    EXPECT_TRUE(animator.is_trigger_set("Idle"));

    animator.set_trigger("Run");
    frames(1);
    EXPECT_TRUE(animator.is_in_state("Run"));
    EXPECT_FALSE(animator.is_trigger_set("Run")) << "taken, so consumed";
    EXPECT_TRUE(animator.is_trigger_set("Idle"));

    // Run is now at 0.125 s. Run to Idle fades, so Idle is only the next state here and Run stays
    // current, yet the trigger is consumed as the fade begins.
    frames(1);  // the old trigger takes Run -> Idle at the first chance
    EXPECT_TRUE(animator.in_transition());
    EXPECT_EQ(animator.next_state_name(), "Idle");
    EXPECT_FALSE(animator.is_trigger_set("Idle"));

    // Two frames make up the 0.25 s fade, so the animator is back in Idle before Run is set and
    // withdrawn.
    frames(2);
    animator.set_trigger("Run");
    animator.reset_trigger("Run");
    frames(4);
    EXPECT_TRUE(animator.is_in_state("Idle"));
}

TEST_F(AnimatorStates, TriggerNoTransitionUsesIsRefusedWithOneWarning) {
    Animator& animator = make_character();
    animator.set_trigger("Jump");
    // The second call shows that the warning is given once per trigger name, not once per call.
    animator.set_trigger("Jump");
    EXPECT_FALSE(animator.is_trigger_set("Jump"));
    EXPECT_EQ(engine.log().count(LogLevel::warning), 1u);
    EXPECT_TRUE(engine.log().contains("character.json has no transition on the trigger \"Jump\""));
}

TEST_F(AnimatorStates, ExitTimeTransitionLeavesWhenTheStateEnds) {
    Animator& animator = make_character();
    animator.play("Hit");
    // 3 x 0.125 = 0.375 s of 0.5 s, which is 0.75. The fourth frame reaches 1 and the exit
    // transition goes to Idle with no trigger set.
    frames(3);
    EXPECT_TRUE(animator.is_in_state("Hit"));
    EXPECT_FLOAT_EQ(animator.normalized_time(), 0.75f);
    frames(1);
    EXPECT_TRUE(animator.is_in_state("Idle"));
}

TEST_F(AnimatorStates, AnyStateTransitionsLeaveEveryStateAndAreTriedFirst) {
    Animator& animator = make_character();
    animator.set_trigger("Run");
    // Both triggers could be used in the same frame. The anyState transition on Die wins, and Run,
    // which was not taken, stays set.
    animator.set_trigger("Die");
    frames(1);
    EXPECT_TRUE(animator.is_in_state("Die"));
    EXPECT_TRUE(animator.is_trigger_set("Run"));

    // Leaves Hit by another anyState transition, so the rule does not depend on which state is
    // current.
    animator.play("Hit");
    animator.set_trigger("Spin");
    frames(1);
    EXPECT_TRUE(animator.is_in_state("Spin"));
}

TEST_F(AnimatorStates, PlayingAnUnknownStateIsOneErrorAndChangesNothing) {
    Animator& animator = make_character();
    animator.play("Fly");
    EXPECT_TRUE(animator.is_in_state("Idle"));
    EXPECT_EQ(engine.log().count(LogLevel::error), 1u);
    EXPECT_TRUE(engine.log().contains("cannot play \"Fly\": character.json has no such state"));
}

TEST_F(AnimatorStates, DisabledAnimatorFreezes) {
    Animator& animator = make_character();
    animator.set_trigger("Run");
    frames(2);
    const float time = animator.normalized_time();
    const glm::vec3 pose = body->transform().local_position();

    animator.set_enabled(false);
    // A disabled animator still accepts the trigger but does not act on it until it is enabled,
    // when the first frame starts the fade to Idle.
    animator.set_trigger("Idle");
    // Eight frames are 1 s, two passes of Run, so a running animator would have counted footsteps
    // here.
    frames(8);
    EXPECT_TRUE(animator.is_in_state("Run"));
    EXPECT_EQ(animator.normalized_time(), time);
    EXPECT_EQ(body->transform().local_position(), pose);
    EXPECT_EQ(receiver->footsteps, 0);

    animator.set_enabled(true);
    frames(1);
    // One frame adds 0.125 / 0.5 = 0.25. The frames spent disabled are not caught up.
    EXPECT_FLOAT_EQ(animator.normalized_time(), time + 0.25f) << "it goes on from where it stopped";
    EXPECT_TRUE(animator.in_transition());
}

TEST_F(AnimatorStates, TimeScaleZeroFreezesUnlessTheAnimatorRunsOnUnscaledTime) {
    Animator& animator = make_character();
    animator.set_trigger("Run");
    frames(2);
    const float time = animator.normalized_time();

    engine.time().set_time_scale(0);
    frames(8);
    EXPECT_EQ(animator.normalized_time(), time);
    EXPECT_EQ(receiver->footsteps, 0);

    // The mode can change while a state is playing. The time scale is still 0, so this frame moves
    // only by unscaled time.
    animator.update_mode = AnimatorUpdateMode::unscaled_time;
    frames(1);
    EXPECT_FLOAT_EQ(animator.normalized_time(), time + 0.25f);
}

using AnimatorEvents = AnimTest;

TEST_F(AnimatorEvents, FireOncePerPassAtTheirTime) {
    Animator& animator = make_character();
    animator.set_trigger("Run");
    frames(1);  // Run entered at 0; its event is at 0.25 of 0.5 s
    std::vector<int> seen;
    // Run's time after each frame is 0.125, 0.25 and so on up to 1.0 s. The event at 0.25 s is
    // therefore due in the second frame and, one pass later at 0.75 s, in the sixth.
    for (int i = 0; i < 8; ++i) {
        frames(1);
        seen.push_back(receiver->footsteps);
    }
    EXPECT_THAT(seen, ElementsAre(0, 1, 1, 1, 1, 2, 2, 2));

    // Each frame now covers 0.125 x 8 = 1 s, two passes of 0.5 s. Two frames add four events to
    // the two counted so far, and none may be lost when a step is longer than the state.
    animator.speed = 8;  // two passes in every frame
    frames(2);
    EXPECT_EQ(receiver->footsteps, 6);
}

TEST_F(AnimatorEvents, EventAtTheStartFiresOnEveryEntry) {
    Animator& animator = make_character();
    animator.play("Hit");
    // Hit ends after four frames and the last two are spent in Idle, so the event at time 0 must
    // not fire again on the way out.
    frames(6);
    EXPECT_EQ(receiver->hits, 1);
    EXPECT_TRUE(animator.is_in_state("Idle"));
    animator.set_trigger("Hit");
    frames(2);
    EXPECT_EQ(receiver->hits, 2);
}

TEST_F(AnimatorEvents, MethodNoComponentHasIsLoggedOnce) {
    Animator& animator = make_character();
    animator.play("Die");  // loops each second with an event calling "Vanish"
    // 3 s, three passes of Die. Receiver has no Vanish method, so the call fails in each pass but
    // is logged once.
    frames(24);
    const auto lines = engine.log().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::error);
    EXPECT_THAT(
        lines[0].text,
        HasSubstr("Animator on 'Character': state \"Die\" has an event calling \"Vanish\""));
}

TEST_F(AnimatorEvents, ReceiverMayDestroyTheAnimatorsObject) {
    Animator& animator = make_character<Vanisher>();
    animator.play("Die");
    // The event destroys the character during the animator's own update. From here on the animator
    // reference and the fixture's body, arm, head and receiver pointers dangle, so the test asks
    // only the scene and the log.
    frames(4);
    EXPECT_EQ(engine.scene().find("Character"), nullptr);
    frames(4);
    EXPECT_EQ(engine.log().count(LogLevel::error), 0u);
}

using AnimatorPoses = AnimTest;

TEST_F(AnimatorPoses, ClipIsInterpolatedOnTheChildrenAndLoops) {
    Animator& animator = make_character();
    animator.set_trigger("Run");
    frames(2);  // 0.125 s into Run
    EXPECT_FLOAT_EQ(body->transform().local_position().y, 1.25f);
    EXPECT_NEAR(arm->transform().local_euler_angles().x, 22.5f, 1e-3f);
    EXPECT_EQ(head->transform().local_scale(), glm::vec3(1)) << "Run leaves the head alone";

    // 0.125 + 4 x 0.125 = 0.625 s, and less one pass of 0.5 s that is 0.125 s again, so the pose
    // must match the one above.
    frames(4);  // 0.625 s: the second pass, 0.125 s in
    EXPECT_FLOAT_EQ(body->transform().local_position().y, 1.25f);
    EXPECT_NEAR(arm->transform().local_euler_angles().x, 22.5f, 1e-3f);
}

TEST_F(AnimatorPoses, CrossFadeBlendsWhileTheStateItLeavesStaysCurrent) {
    Animator& animator = make_character();
    animator.set_trigger("Run");
    frames(2);
    animator.set_trigger("Idle");  // Run -> Idle fades over 0.25 s
    frames(1);                     // Run at 0.25 (y 1.5), fade begins
    EXPECT_FLOAT_EQ(body->transform().local_position().y, 1.5f);
    frames(1);  // Run at 0.375 (y 1.25), halfway towards Idle's rest pose (y 1)
    EXPECT_TRUE(animator.is_in_state("Run"));
    EXPECT_EQ(animator.next_state_name(), "Idle");
    // The fade is 0.125 / 0.25 = half done, so y is the middle of 1.25 and 1. Run keeps moving
    // during the fade; frozen at 1.5 it would give 1.25 instead.
    EXPECT_FLOAT_EQ(body->transform().local_position().y, 1.125f);
    frames(1);
    EXPECT_TRUE(animator.is_in_state("Idle"));
    EXPECT_FALSE(animator.in_transition());
    EXPECT_EQ(body->transform().local_position(), glm::vec3(0, 1, 0));
    EXPECT_NEAR(arm->transform().local_euler_angles().x, 0.f, 1e-4f);
}

TEST_F(AnimatorPoses, RotationKeysTurnByTheirAnglesAndOtherPropertiesRest) {
    Animator& animator = make_character();
    animator.set_trigger("Run");
    frames(2);
    animator.play("Spin");  // 0 -> 360 degrees about y in 1 s
    // 0.25 s of 1 s is 90 degrees, which turns +z into +x. The angles themselves must be
    // interpolated: 0 and 360 degrees are the same orientation, so blending between the two as
    // quaternions would not turn at all.
    frames(2);
    const glm::vec3 forward = body->transform().local_rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.f, 1e-5f);
    // Run had raised the body to 1.25. Spin has no position keys, so the position returns to rest
    // instead of keeping what Run left.
    EXPECT_EQ(body->transform().local_position(), glm::vec3(0, 1, 0))
        << "Spin does not move the body";
}

TEST_F(AnimatorPoses, MissingTargetIsOneWarningAndTheRestStillMoves) {
    // Built by hand because make_character would add the ArmL and Head that must be missing here.
    GameObject& character = engine.scene().create("Character");
    GameObject& lone_body = engine.scene().create("Body", &character);
    Animator& animator = character.add_component<Animator>();
    ASSERT_TRUE(animator.set_controller("character.json"));
    animator.set_trigger("Run");
    frames(2);
    EXPECT_EQ(engine.log().count(LogLevel::warning), 2u);  // Body/ArmL and Body/Head
    EXPECT_TRUE(engine.log().contains(
        "character.json animates \"Body/ArmL\", which is not below this object"));
    // Nothing puts this body at y 1 as make_character does, yet it reaches the same 1.25, so
    // position keys are local positions and not offsets from the rest pose.
    EXPECT_FLOAT_EQ(lone_body.transform().local_position().y, 1.25f);
}

}  // namespace
}  // namespace bi::test
