// The two small progress bars beside the clock, and the hand marker that follows the finger.

#include "game/levelflow/HandTapTween.h"
#include "game/levelflow/HidingProgressbar.h"
#include "game/levelflow/TimerFill.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/levelflow/LevelflowFixture.h"

namespace levelflow::test {
namespace {

class TimerFillTest : public LevelflowTest {
protected:
    // The bar is created inactive, which lets the constructor assign its image before the first
    // showing starts a drain.
    TimerFill& bar = add<TimerFill>("TimerFill", nullptr, false);
    int completions = 0;

    TimerFillTest() {
        bar.fill = &bar.game_object().add_component<bi::Image>();
        // The event is static and outlives each fixture, and the handler captures this. The
        // destructor must therefore remove it, or a later drain would call into a destroyed test.
        TimerFill::OnTimerFillComplete.add(this, 0, [this](bool full) {
            EXPECT_FALSE(full);
            ++completions;
        });
    }
    ~TimerFillTest() override { TimerFill::OnTimerFillComplete.remove_all_of(this); }
    void show(bool shown) { bar.game_object().set_active(shown); }
};

TEST_F(TimerFillTest, EachShowingDrainsFromFull) {
    show(true);
    // A full drain takes five seconds, so half of the bar is left after 2.5 s.
    run(2.5);
    EXPECT_NEAR(bar.fill->fill_amount(), 0.5f, 0.02f);
    show(false);
    show(true);
    EXPECT_EQ(bar.fill->fill_amount(), 1);
    // The first drain would have ended 2.5 s into this wait. Silence up to 4.9 s shows it was
    // replaced, and the next 0.2 s pass the end of the second drain, which is announced once.
    run(4.9);
    EXPECT_EQ(completions, 0) << "the first drain was replaced";
    run(0.2);
    EXPECT_EQ(bar.fill->fill_amount(), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerFillTest, ADrainEndingWhileHiddenIsNotAnnounced) {
    show(true);
    run(1);
    show(false);
    // Together with the second before hiding this makes 6 s, past the end of a five-second drain.
    run(5);
    EXPECT_EQ(completions, 0);
}

class HidingProgressbarTest : public LevelflowTest {
protected:
    HidingProgressbar& bar = add<HidingProgressbar>("Progress");
    int filled = 0;
    HidingProgressbarTest() {
        bar.filler = &add<bi::Image>("Filler", &bar.game_object());
        // The filler starts at scale zero, so reaching full size has to be the work of
        // StartProgressbarFilling.
        bar.filler->transform().set_local_scale(glm::vec3(0));
    }
};

TEST_F(HidingProgressbarTest, FillsInHalfASecondThenCallsBack) {
    bar.StartProgressbarFilling([this] { ++filled; });
    EXPECT_EQ(bar.filler->fill_amount(), 0);
    run(0.2);
    EXPECT_EQ(bar.filler->transform().local_scale(), glm::vec3(1));
    EXPECT_EQ(filled, 0);
    // The waits add up to 0.55 s, just past the half second a filling takes. The bar has already
    // grown to full size within the first 0.2 s.
    run(0.35);
    EXPECT_EQ(bar.filler->fill_amount(), 1);
    EXPECT_EQ(filled, 1);
    // An empty callback is allowed: the bar fills as usual and the earlier callback must not be
    // called again.
    bar.StartProgressbarFilling({});
    run(0.6);
    EXPECT_EQ(filled, 1) << "no callback given";
}

TEST_F(HidingProgressbarTest, StoppingHoldsTheFillAndShrinksTheBar) {
    bar.StartProgressbarFilling([this] { ++filled; });
    run(0.25);
    bar.StopFilling();
    // The value is read straight after the stop, about halfway, and must be exactly the same a
    // second later. The bar still shrinks, so stopping ends the fill but not the scaling.
    const float held = bar.filler->fill_amount();
    run(1);
    EXPECT_EQ(bar.filler->fill_amount(), held);
    EXPECT_LT(held, 1);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(bar.filler->transform().local_scale(), glm::vec3(0));
}

class HandTapTweenTest : public LevelflowTest {
protected:
    bi::UiSystem& ui = bi::install_ui(engine);
    HandTapTween* marker = nullptr;
    bi::Image* handImage = nullptr;

    HandTapTweenTest() {
        bi::GameObject& canvas = object("Canvas");
        canvas.add_component<bi::Canvas>();
        bi::GameObject& root = object("Marker", &canvas);
        auto& rect = root.add_component<bi::RectTransform>();
        rect.anchor_min = rect.anchor_max = {0, 0};
        marker = &root.add_component<HandTapTween>();
        marker->hand = &object("Hand", &root);
        handImage = &marker->hand->add_component<bi::Image>();
        handImage->color.a = 0;
        marker->circle = &object("Circle", &root);
        marker->circle->transform().set_local_scale(glm::vec3(0));
        marker->circleTargetScale = glm::vec3(2);
        marker->handTargetScale = glm::vec3(0.8f);
        // Both tweens last 0.1 s, so the waits of 0.2 s in the test are long enough for them to
        // end exactly on their targets.
        marker->circleTweenDuration = marker->handTweenDuration = 0.1f;
        step();
    }
};

TEST_F(HandTapTweenTest, FollowsTheFingerAndPulsesOnEachTouch) {
    input.press_pointer({120, 300});
    run(0.2);
    EXPECT_EQ(marker->circle->transform().local_scale(), glm::vec3(2));
    EXPECT_EQ(marker->hand->transform().local_scale(), glm::vec3(0.8f));
    EXPECT_FLOAT_EQ(handImage->color.a, 1);
    input.move_pointer({200, 400});
    step();
    const glm::vec2 at = bi::RectTransform::placement_of(marker->game_object()).rect.center();
    EXPECT_NEAR(at.x, 200, 0.01f);
    EXPECT_NEAR(at.y, 400, 0.01f);

    input.release_pointer();
    run(0.2);
    EXPECT_EQ(marker->circle->transform().local_scale(), glm::vec3(0));
    EXPECT_EQ(marker->hand->transform().local_scale(), glm::vec3(1.2f));
    EXPECT_FLOAT_EQ(handImage->color.a, 1) << "the hand fades out after a delay";
    // The hand is still opaque 0.2 s after the release and fully transparent by 0.4 s, so delay
    // and fade together must fit into that time.
    run(0.2);
    EXPECT_FLOAT_EQ(handImage->color.a, 0);
}

}  // namespace
}  // namespace levelflow::test
