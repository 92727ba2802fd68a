// Game feel: the self-making Feedback instance, slow motion on scaled time, the flash, vibration
// and the camera shake; the Tweener's kinds, its rest scale and what disabling stops; the coin
// and spray sounds; the frame-rate label.

#include <memory>

#include "game/economy/AudioManager.h"
#include "game/economy/FPS.h"
#include "game/economy/Feedback.h"
#include "game/economy/Tweener.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy::test {
namespace {

using FeedbackTest = EconomyTest;

// Drives the effects through the engine's clock and checks the state they leave: time scale,
// material colour, transforms, live tweens, logged messages and recorded sounds. Feedback is
// reached through Main(), which makes the instance or uses the one a scene placed, and it survives
// loads, so cases that share it must undo what the previous one left. Tweener components are set
// up inside a build, so that their fields are ready when they wake. Many checks come in pairs,
// just before and just after the moment an effect should end.
TEST_F(FeedbackTest, TheFirstReadMakesTheInstanceWhichOutlivesSceneLoads) {
    ASSERT_EQ(engine.scene().find("Feedback"), nullptr);
    Feedback& main = Feedback::Main(engine);
    EXPECT_EQ(main.game_object().name(), "Feedback");
    EXPECT_EQ(&Feedback::Main(engine), &main);
    scene(0, [](bi::Engine& e) { e.scene().create("Level"); });
    engine.scenes().load(0);
    // The load is only asked for above; stepping frames lets it take place, and finding "Level" at
    // the end proves that it did.
    step(2);
    EXPECT_EQ(&Feedback::Main(engine), &main);
    EXPECT_NE(engine.scene().find("Level"), nullptr) << "the load happened";
}

TEST_F(FeedbackTest, ASceneFeedbackIsUsedAndASecondOneRemovesItself) {
    Feedback* placed = nullptr;
    build([&] { placed = &add<Feedback>("Feedback"); });
    EXPECT_EQ(&Feedback::Main(engine), placed);
    bi::GameObject* second = nullptr;
    build([&] {
        second = &object("Feedback2");
        second->add_component<Feedback>();
    });
    step();
    // The surplus component removes itself while its object stays in the scene, which is why the
    // pointer to the object can still be used here.
    EXPECT_EQ(second->get_component<Feedback>(), nullptr);
    EXPECT_EQ(&Feedback::Main(engine), placed);
}

TEST_F(FeedbackTest, ASceneLoadedAgainAndAgainKeepsOneFeedbackThoughNobodyAskedForIt) {
    scene(0, [](bi::Engine& e) { e.scene().create("Feedback").add_component<Feedback>(); });
    // From the second load on, each load's own copy gives up its component and stays empty.
    for (int load = 0; load < 2; ++load) {
        engine.scenes().load(0);
        step(2);
    }
    // The baseline is taken after two loads, when the kept object and one load's emptied copy are
    // both present. Later loads should replace that copy, so a growing count would mean that
    // something piles up.
    const size_t objects = engine.scene().object_count();
    for (int load = 0; load < 3; ++load) {
        engine.scenes().load(0);
        step(2);
    }
    EXPECT_EQ(engine.scene().object_count(), objects);
    EXPECT_EQ(engine.scene().find("Feedback")->get_component<Feedback>(), &Feedback::Main(engine));
}

// The duration runs on scaled time: 1 second at half speed takes 1 / 0.5 = 2 real seconds. The
// checks at 1.9 and 2.1 stand on either side of that.
TEST_F(FeedbackTest, SlowMotionAtHalfSpeedLastsTwoSecondsOfRealTime) {
    Feedback::Main(engine).SlowMo(0.5f, 1);
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 0.5f);
    run(1.9);
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 0.5f);
    run(0.2);
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 1.f);
}

TEST_F(FeedbackTest, SlowMotionCutShortSetsTheTimeScaleBack) {
    struct Case {
        const char* how;
        std::function<void(Feedback&)> cut;
        float scale_after;
    };
    const Case cases[] = {
        {"object deactivated", [](Feedback& f) { f.game_object().set_active(false); }, 1},
        {"a new slow motion", [](Feedback& f) { f.SlowMo(0.25f, 1); }, 0.25f},
    };
    for (const Case& c : cases) {
        Feedback& feedback = Feedback::Main(engine);
        // The instance is shared by both cases, and the first one leaves its object switched off.
        feedback.game_object().set_active(true);
        // Left alone, this would last 5 / 0.5 = 10 real seconds, far longer than each case runs,
        // so a return to normal speed can only come from the cut. The replacement at 0.25 ends by
        // itself after 1 / 0.25 = 4 seconds, within the 5 that follow.
        feedback.SlowMo(0.5f, 5);
        run(0.5);
        c.cut(feedback);
        EXPECT_FLOAT_EQ(engine.time().time_scale(), c.scale_after) << c.how;
        run(5);
        EXPECT_FLOAT_EQ(engine.time().time_scale(), 1.f) << c.how;
    }
}

// At scale 0 the scaled clock stands still, and a wait measured on it would never end. The
// duration is therefore real time here: still 0 at 0.9 seconds, back to 1 at 1.1.
TEST_F(FeedbackTest, SlowMotionAtZeroEndsAfterItsDurationOfRealTime) {
    Feedback::Main(engine).SlowMo(0, 1);
    run(0.9);
    EXPECT_EQ(engine.time().time_scale(), 0.f);
    run(0.2);
    EXPECT_EQ(engine.time().time_scale(), 1.f);
}

TEST_F(FeedbackTest, AFlashTurnsTheMaterialWhiteAndBackAndANewFlashKeepsTheOriginalColour) {
    auto mat = std::make_shared<bi::Material>();
    const bi::Color red{1, 0, 0, 1};
    mat->color = red;
    Feedback& feedback = Feedback::Main(engine);
    feedback.FlashMateril(mat, 0.1f);
    run(0.15);
    EXPECT_EQ(mat->color, bi::colors::white);
    // The second flash starts while the material is white. Had it taken the current colour as the
    // one to restore, the material would stay white for good, so the cut flash must put red back
    // first.
    feedback.FlashMateril(mat, 0.1f);
    EXPECT_EQ(mat->color, red) << "the cut flash puts its colour back";
    run(0.15);
    EXPECT_EQ(mat->color, bi::colors::white);
    run(0.1);
    EXPECT_EQ(mat->color, red);
}

TEST_F(FeedbackTest, EffectsChainAndVibrateAndShakeTheMainCamera) {
    bi::Camera* cam = nullptr;
    build([&] {
        bi::GameObject& camera = object("Camera");
        camera.set_tag("MainCamera");
        cam = &camera.add_component<bi::Camera>();
        Tweener& shake = camera.add_component<Tweener>();
        // The tween must not start by itself, so that the single live tween counted below is the
        // one TriggerCameraShake() started.
        shake.playInStart = false;
        shake.tweenType = TweenType::ShakePosition;
        shake.value = {1, 1, 1};
    });
    auto mat = std::make_shared<bi::Material>();
    Feedback::Main(engine)
        .HapticFeedback(1)
        .ChangeMatColor(mat, bi::colors::blue)
        .TriggerCameraShake();
    EXPECT_EQ(engine.system<bi::Haptics>()->durations(), std::deque<int>{1});
    EXPECT_EQ(mat->color, bi::colors::blue);
    EXPECT_EQ(Feedback::Main(engine).cam.get(), cam);
    EXPECT_EQ(tweens.count(), 1u);
    step();
    EXPECT_NE(cam->transform().local_position(), glm::vec3(0));
}

// The fixture installs rendering but creates no camera, so the lookup finds nothing and the call
// has to return without starting a tween.
TEST_F(FeedbackTest, ACameraShakeWithoutACameraDoesNothing) {
    Feedback::Main(engine).TriggerCameraShake();
    EXPECT_EQ(tweens.count(), 0u);
}

// Makes a single tweened object at scale 2, a rest scale that differs from the default of 1, so a
// tween that returns to the default is told apart from one that returns to rest. With `play` false
// a test can change more fields before triggering the tween itself.
class TweenerTest : public EconomyTest {
protected:
    Tweener& make(TweenType type, glm::vec3 value, bool play = true) {
        Tweener* tweener = nullptr;
        build([&] {
            bi::GameObject& o = object("Tweened");
            o.transform().set_local_scale({2, 2, 2});
            tweener = &o.add_component<Tweener>();
            tweener->playInStart = play;
            tweener->tweenType = type;
            tweener->value = value;
            tweener->tweenDuration = 0.5f;
        });
        return *tweener;
    }
    const bi::Transform& of(const Tweener& t) const { return t.transform(); }
};

TEST_F(TweenerTest, EachKindMovesItsOwnValueAndTheEndIsWhereTheKindSays) {
    struct Case {
        TweenType type;
        glm::vec3 value;
        glm::vec3 scale, position, euler;
    };
    // Scale, Move and Rotate end at the given value. The shakes and punches treat it as a strength
    // and come back to where they began, so their rows repeat the rest pose.
    const Case cases[] = {
        {TweenType::Scale, {3, 3, 3}, {3, 3, 3}, {0, 0, 0}, {0, 0, 0}},
        {TweenType::Move, {1, 2, 3}, {2, 2, 2}, {1, 2, 3}, {0, 0, 0}},
        {TweenType::Rotate, {0, 90, 0}, {2, 2, 2}, {0, 0, 0}, {0, 90, 0}},
        {TweenType::ShakeScale, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
        {TweenType::ShakeRoate, {0, 30, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
        {TweenType::ShakePosition, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
        {TweenType::PunchScale, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
        {TweenType::PunchRotate, {0, 30, 0}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
        {TweenType::punchPosion, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Tweener& t = make(c.type, c.value);
        EXPECT_EQ(tweens.count(), 1u) << int(c.type);
        bool moved = false;
        // Twenty frames are a third of a second, inside the tween's half second. Movement is
        // gathered over all of them because a shake may pass through its rest pose on a single
        // frame. The further 0.3 seconds carry the tween past its end.
        for (int i = 0; i < 20; ++i) {
            step();
            moved = moved || of(t).local_scale() != glm::vec3(2) ||
                    of(t).local_position() != glm::vec3(0) ||
                    of(t).local_euler_angles() != glm::vec3(0);
        }
        EXPECT_TRUE(moved) << int(c.type);
        run(0.3);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(of(t).local_scale()[axis], c.scale[axis], 1e-4) << int(c.type);
            EXPECT_NEAR(of(t).local_position()[axis], c.position[axis], 1e-4) << int(c.type);
            EXPECT_NEAR(of(t).local_euler_angles()[axis], c.euler[axis], 1e-3) << int(c.type);
        }
        // Removed at once, so that the next kind again starts with exactly one live tween.
        engine.scene().destroy_now(t.game_object());
    }
}

TEST_F(TweenerTest, AShakeScaleWithoutLoopsStartsAndEndsExactlyAtTheRestScale) {
    Tweener& t = make(TweenType::ShakeScale, {1, 1, 1}, false);
    t.game_object().transform().set_local_scale({5, 5, 5});  // off rest when triggered
    t.TriggerTween();
    // Read before any frame has passed: triggering itself puts back the scale of 2 the object woke
    // with, not the 5 set since. Otherwise a shake triggered during another would end at the wrong
    // size.
    EXPECT_EQ(of(t).local_scale(), glm::vec3(2));
    run(0.6);
    EXPECT_EQ(of(t).local_scale(), glm::vec3(2));
}

TEST_F(TweenerTest, DisablingStopsTransformTweensButAnImageFadeRunsOn) {
    Tweener& shake = make(TweenType::PunchScale, {1, 1, 1});
    Tweener* fade = nullptr;
    bi::Image* image = nullptr;
    build([&] {
        bi::GameObject& o = object("Faded");
        image = &o.add_component<bi::Image>();
        fade = &o.add_component<Tweener>();
        fade->tweenType = TweenType::FadeUI;
        fade->floatEndValue = 0;
        fade->tweenDuration = 0.5f;
    });
    step();
    ASSERT_EQ(tweens.count(), 2u);
    shake.game_object().set_active(false);
    fade->game_object().set_active(false);
    // Both objects are now inactive, yet one tween is left: the punch stopped and the fade goes
    // on. Its alpha still reaches 0 once the half second has passed.
    EXPECT_EQ(tweens.count(), 1u);
    run(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
}

TEST_F(TweenerTest, ALoopingScaleIgnoresTheTimeScaleAndTheLoopsAreApplied) {
    // Not played at the start, because the loop settings are assigned after the object has woken
    // and the tween must be created with them in place.
    Tweener& t = make(TweenType::Scale, {4, 4, 4}, false);
    t.setLoops = true;
    t.loopCount = 2;
    t.loopType = bi::LoopType::yoyo;
    t.TriggerTween();
    engine.time().set_time_scale(0);
    // Each yoyo loop takes half a second: the first goes from 2 to 4, the second back to 2, after
    // which the tween is gone. All this happens with the engine's time scale at 0.
    run(0.5);
    EXPECT_NEAR(of(t).local_scale().x, 4, 1e-3);
    run(0.5);
    EXPECT_NEAR(of(t).local_scale().x, 2, 1e-3);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenerTest, AFadeWithoutAnImageIsLoggedAndPlaysNothing) {
    make(TweenType::FadeUI, {0, 0, 0});
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_TRUE(engine.log().contains("FadeUI needs an Image"));
}

TEST_F(EconomyTest, CoinSoundsOverlapAndTheSprayPlaysTheSourcesOwnClip) {
    AudioManager* audio = nullptr;
    build([&] {
        bi::GameObject& o = object("Audio");
        auto& source = o.add_component<bi::AudioSource>();
        // With no playing on awake, the source can be playing later only because the spray was
        // started.
        source.play_on_awake = false;
        source.clip =
            std::make_shared<bi::AudioClip>("spray.wav", 1, 8000, std::vector<int16_t>(8000));
        audio = &o.add_component<AudioManager>();
        audio->coinSFX =
            std::make_shared<bi::AudioClip>("coin.wav", 1, 8000, std::vector<int16_t>(800));
    });
    EXPECT_EQ(AudioManager::Instance.get(), audio);
    audio->PlayCoinSFX();
    audio->PlayCoinSFX();
    // No frame passes between the two coins, so the second request must add to the first and not
    // replace it.
    EXPECT_EQ(one_shots(), 2u);
    audio->PlaySprayAudio();
    EXPECT_TRUE(audio->audioSource->is_playing());
    audio->StopSprayAudio();
    EXPECT_FALSE(audio->audioSource->is_playing());
}

TEST_F(EconomyTest, TheFrameRateLabelShowsWholeFramesPerSecondEveryHalfSecond) {
    bi::Text* label = nullptr;
    build([&] {
        label = &add<bi::Text>("Fps");
        label->game_object().add_component<FPS>().fpsText = label;
    });
    run(0.45);
    EXPECT_EQ(label->text, "");
    // Crosses the half-second mark with frames of 1/32 second. The label then reads 32, the rate
    // of the current frame; an average since the start, about 29 frames in 0.51 seconds, would
    // read near 57. A power of two has an exact frame time, which keeps rounding from turning the
    // result into 31.
    engine.run_for(0.1, 1.f / 32);
    EXPECT_EQ(label->text, "32");
}

}  // namespace
}  // namespace economy::test
