// Tweens and their targets: killing all of one target's tweens, destroyed targets and owners,
// callbacks that make, kill or destroy during the tween update, failures and bad input.

#include <stdexcept>

#include "platform/ui/Image.h"
#include "tests/platform/tween/TweenFixture.h"

namespace bi::test {
namespace {

using TweenTargets = TweenTest;

// The object carries a scale and a move tween, and its image a fade. Killing by the object must
// stop the first two where they are and leave the fade alone.
TEST_F(TweenTargets, KillAllOfReachesOnlyThatTargetsTweens) {
    GameObject& a = object("A");
    GameObject& b = object("B");
    Image& image = a.add_component<Image>();
    int completed = 0;
    linear_scale(a).on_complete([&] { ++completed; });
    tweens.local_move_to(&a, {1, 0, 0}, 1).ease(Ease::linear);
    linear_scale(b);
    Tween fade = tweens.fade(&image, 0, 1);
    run(0.5);
    tweens.kill_all_of(a);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(fade.valid());  // the image is a target of its own
    run(0.25);
    EXPECT_FLOAT_EQ(x(a), 0.5f);
    EXPECT_FLOAT_EQ(a.transform().local_position().x, 0.5f);
    EXPECT_FLOAT_EQ(x(b), 0.75f);
    // What is left is the image's fade and the scale of `b`.
    EXPECT_EQ(tweens.count(), 2u);
    // With `true` the tween jumps to its end value before it goes, here from 0.75 to 1.
    tweens.kill_all_of(b, true);
    EXPECT_EQ(x(b), 1.f);
}

// Covers three states at once: a running tween on the object, one on its component, and one still
// waiting out its delay. All of them must go without a completion call or a logged error.
TEST_F(TweenTargets, ADestroyedTargetEndsItsTweensSilently) {
    GameObject& doomed = object("Doomed");
    Image& image = doomed.add_component<Image>();
    int completed = 0;
    Tween scale = linear_scale(doomed).on_complete([&] { ++completed; });
    Tween fade = tweens.fade(&image, 0, 1).on_complete([&] { ++completed; });
    Tween waiting = tweens.local_move_to(&doomed, {1, 1, 1}, 1).delay(5);
    run(0.25);
    engine.scene().destroy(doomed);
    run(0.25);
    EXPECT_FALSE(scale.valid());
    EXPECT_FALSE(fade.valid());
    EXPECT_FALSE(waiting.valid());
    scale.kill(true);  // ended: nothing to complete
    run(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_EQ(engine.log().count(LogLevel::error), 0u);
}

// Both tweens end in the same frame, and the completion of the first destroys the target of the
// second at once. The callback of `first` has to run before that of `second`, so the order in
// which they are made matters.
TEST_F(TweenTargets, ATargetDestroyedByAnotherTweensCallbackIsNotTouched) {
    GameObject& first = object("First");
    GameObject& second = object("Second");
    bool second_completed = false;
    linear_scale(first, 1, 0.25f).on_complete([&] { engine.scene().destroy_now(second); });
    linear_scale(second, 1, 0.25f).on_complete([&] { second_completed = true; });
    run(0.25);
    EXPECT_FALSE(second_completed);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTargets, ALinkedTweenEndsWithItsOwner) {
    GameObject& target = object("Target");
    GameObject& owner = object("Owner");
    bool completed = false;
    Tween t = linear_scale(target).link(&owner).on_complete([&] { completed = true; });
    run(0.25);
    // Two frames ran before this and one more runs with the destroy, so x stops at 3 * 0.125 =
    // 0.375. The 2 s that follow would be ample to finish the tween if the link did not end it.
    engine.scene().destroy(owner);
    run(2);
    EXPECT_FALSE(t.valid());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(x(target), 0.375f);  // the frame of the destroy still ran it
}

TEST_F(TweenTargets, CallbacksMayMakeAndKillTweens) {
    GameObject& o = object();
    Tween second;
    int completions = 0;
    // The lambda refers to `first` while `first` is still being initialised. That works because
    // the callback does not run until a later frame, when the handle has been assigned.
    Tween first = linear_scale(o, 1, 0.5f).on_complete([&] {
        ++completions;
        second = tweens.scale_to(&o, glm::vec3(3), 1).ease(Ease::linear);
        first.kill(true);  // already ending: no second completion
    });
    run(0.5);
    EXPECT_EQ(completions, 1);
    // Still exactly 1: the tween made in the callback must not advance in the frame that made it.
    EXPECT_EQ(x(o), 1.f);
    EXPECT_TRUE(second.valid());
    run(0.5);
    EXPECT_FLOAT_EQ(x(o),
                    2.f);  // the new tween began with the next frame, from where the first ended
    // Killing with completion from inside a completion callback, over every tween of an id.
    GameObject& p = object("P");
    GameObject& q = object("Q");
    int chained = 0;
    // Only the tween on `p` reaches its end by itself here. The one on `q` needs 1 s and is
    // completed early, at 0.25 s, from within this callback, so `chained` gets one count from
    // each.
    linear_scale(p, 1, 0.25f).on_complete([&] {
        ++chained;
        tweens.kill_all("rest", true);
    });
    linear_scale(q).id("rest").on_complete([&] { ++chained; });
    run(0.25);
    EXPECT_EQ(chained, 2);
    EXPECT_EQ(x(q), 1.f);
}

// One failure comes from a completion callback and one from a setter. Each must cost one log line,
// and the healthy tween on `other` must keep its pace.
TEST_F(TweenTargets, AFailingCallbackOrSetterIsLoggedOnceAndPlayGoesOn) {
    GameObject& o = object("Thrower");
    linear_scale(o, 1, 0.25f).on_complete([] { throw std::runtime_error("no coins"); });
    int sets = 0;
    // The setter throws on its first call and the tween is then dropped. Were it kept, the four
    // frames would raise `sets` to 4 and repeat the error each time.
    Tween bad = tweens.to(
        Ref<GameObject>(&o), [](GameObject&) { return 0.f; },
        [&](GameObject&, float) {
            ++sets;
            throw std::runtime_error("read only");
        },
        1.f, 1);
    GameObject& other = object("Other");
    linear_scale(other);
    run(0.5);
    EXPECT_TRUE(engine.log().contains(
        "tween scale_to on 'Thrower': failed in completion callback: no coins"));
    EXPECT_TRUE(engine.log().contains("tween to on 'Thrower': failed in update: read only"));
    EXPECT_EQ(engine.log().count(LogLevel::error), 2u);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(bad.valid());
    EXPECT_FLOAT_EQ(x(other), 0.5f);
}

// A null target yields an empty handle, so chained calls such as `ease` need no check by the
// caller. The log line has no object name because there is no object to name.
TEST_F(TweenTargets, AMissingTargetMakesNoTween) {
    Tween t = tweens.scale_to(nullptr, glm::vec3(1), 1).ease(Ease::linear);
    EXPECT_FALSE(t.valid());
    EXPECT_TRUE(
        engine.log().contains("tween scale_to: no tween made, the target is missing or destroyed"));
    EXPECT_EQ(tweens.count(), 0u);
}

// The handle is declared outside the block and the engine inside it, so the tween system is
// destroyed while the handle lives on. Asking it or killing through it must then do nothing.
TEST_F(TweenTargets, AHandleOutlivingTheSystemReadsEmpty) {
    Tween t;
    {
        Engine other(EngineOptions{.echo_log = false});
        t = install_tween(other).scale_to(&other.scene().create("O"), glm::vec3(2), 1);
        EXPECT_TRUE(t.valid());
        // Installing a second time returns the system already there instead of adding another.
        EXPECT_EQ(&install_tween(other), other.system<TweenSystem>());
    }
    EXPECT_FALSE(t.valid());
    t.kill(true);
}

}  // namespace
}  // namespace bi::test
