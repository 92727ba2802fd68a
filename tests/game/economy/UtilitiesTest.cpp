// The scene utilities: the sky by completed levels, the ground point under a screen point, the
// pointer over the interface, the loading screen and scene loads by number, the coin burst.

#include "game/economy/CoinFlyingEffect.h"
#include "game/economy/LoadSceneAction.h"
#include "game/economy/LoadingScreen.h"
#include "game/economy/SkyboxSelector.h"
#include "game/economy/Utils.h"
#include "game/levelflow/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy::test {
namespace {

using UtilitiesTest = EconomyTest;

// The cases sit on both sides of each change: 4 and 5 completed levels for the second sky, 8 and 9
// for the third. From 9 on the third sky stays, as the case of 40 shows. The next picture is the
// following sky, and after the last it wraps round to the first.
TEST_F(UtilitiesTest, TheSkyFollowsTheCompletedLevelsWithTheNextSkysPicture) {
    struct Case {
        int completed, shown, next;
    };
    for (const Case c : {Case{0, 0, 1}, Case{4, 0, 1}, Case{5, 1, 2}, Case{8, 1, 2}, Case{9, 2, 0},
                         Case{40, 2, 0}}) {
        store.set_int("InfiniteLevel", c.completed);
        SkyboxSelector* selector = nullptr;
        std::vector<bi::GameObject*> skies;
        std::vector<std::shared_ptr<bi::Texture2D>> previews;
        build([&] {
            add<LevelManager>("LevelManager");
            selector = &add<SkyboxSelector>("Sky");
            for (int i = 0; i < 3; ++i) {
                skies.push_back(&object("Sky" + std::to_string(i)));
                // The textures look the same, but each is its own object, so comparing the shared
                // pointers tells which preview an image was given.
                previews.push_back(std::make_shared<bi::Texture2D>(1, 1));
            }
            selector->skyBox1 = skies[0], selector->skyBox2 = skies[1],
            selector->skyBox3 = skies[2];
            selector->skyBox1Preview = previews[0], selector->skyBox2Preview = previews[1];
            selector->skyBox3Preview = previews[2];
            selector->currentSkyBoxImage = &add<bi::Image>("Current");
            selector->nextSkyBoxImage = &add<bi::Image>("Next");
        });
        step();
        // Also checks that the other two skies are off, since two active ones would otherwise pass
        // unnoticed.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(skies[i]->active_self(), i == c.shown) << c.completed << " sky " << i;
        EXPECT_EQ(selector->currentSkyBoxImage->sprite, previews[c.shown]) << c.completed;
        EXPECT_EQ(selector->nextSkyBoxImage->sprite, previews[c.next]) << c.completed;
        // The next case builds its own selector and skies, and those of this case must be gone by
        // then.
        engine.scene().unload_not_kept();
    }
}

// Casts a ray through the middle of the screen, which follows the camera's forward direction, and
// expects the point where it meets a level plane. The distance counts downwards: 4 means the plane
// at y = -4, so a camera at (2, 10, 3) looking down hits (2, -4, 3). When the ray runs along the
// plane or away from it, the result is the zero vector.
TEST_F(UtilitiesTest, TheScreenPointMeetsTheGroundPlaneOnlyInFrontOfTheCamera) {
    bi::Camera* cam = nullptr;
    build([&] { cam = &add<bi::Camera>("Camera"); });
    const glm::vec3 centre(bi::UiSystem::default_screen_size / 2.f, 0);
    struct Case {
        glm::vec3 position, euler;
        float planeDistance;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 10, 0}, {90, 0, 0}, 0, {0, 0, 0}},   // looking straight down at y = 0
        {{2, 10, 3}, {90, 0, 0}, 4, {2, -4, 3}},  // the plane of height -4
        {{0, 10, 0}, {0, 0, 0}, 0, {0, 0, 0}},    // parallel to the plane
        {{0, 10, 0}, {-90, 0, 0}, 0, {0, 0, 0}},  // looking up, away from it
    };
    for (const Case& c : cases) {
        cam->transform().set_position(c.position);
        cam->transform().set_euler_angles(c.euler);
        const glm::vec3 hit = Utils::GetScreenToWorldPos(*cam, centre, c.planeDistance);
        // Compares with a tolerance, because turning the camera by Euler angles in floating point
        // does not give exact axes.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(hit[axis], c.expected[axis], 1e-3) << c.euler.x;
    }
}

// Puts one 100 by 100 button on a canvas and moves the pointer onto it and then off it. The point
// (500, 900) is still on the screen but outside the button, so a canvas that merely covers the
// screen must not count as an element.
TEST_F(UtilitiesTest, ThePointerIsOverTheInterfaceOnlyAboveAnElement) {
    build([&] {
        bi::GameObject& canvas = object("Canvas");
        canvas.set_layer(bi::ui_layer);
        canvas.add_component<bi::Canvas>();
        bi::GameObject& button = object("Button", &canvas);
        button.set_layer(bi::ui_layer);
        auto& rect = button.add_component<bi::RectTransform>();
        rect.anchor_min = rect.anchor_max = {0, 0};
        rect.anchored_position = {100, 100};
        rect.size_delta = {100, 100};
        button.add_component<bi::Image>();
    });
    step();
    // The rectangle is read back from the image instead of worked out from the numbers above, so
    // the test does not depend on how the canvas scales them.
    const bi::Rect on =
        engine.scene().find("Canvas/Button")->get_component<bi::Image>()->screen_rect();
    // The pointer is moved first and the engine stepped after, so the new position has gone
    // through a frame before the question is asked.
    input.move_pointer(on.center());
    step();
    EXPECT_TRUE(Utils::IsPointerOverUIObject(engine));
    input.move_pointer({500, 900});
    step();
    EXPECT_FALSE(Utils::IsPointerOverUIObject(engine));
}

TEST_F(UtilitiesTest, TheLoadingScreenLoadsTheGameSceneInTheBackgroundWithItsProgress) {
    // The bar outlives the loading scene, so the progress it last showed can be read after the
    // game scene replaced the screen (an unthreaded load finishes at the end of the first frame).
    scene(0, [](bi::Engine& e) {
        bi::GameObject& bar = e.scene().create("Bar");
        bar.keep_across_loads();
        e.scene().create("Loading").add_component<LoadingScreen>().progressFill =
            &bar.add_component<bi::Image>();
    });
    scene(1, [](bi::Engine& e) { e.scene().create("Game"); });
    ASSERT_TRUE(engine.scenes().load_now(0));
    // Copies the reference out of the component, because the loading screen itself is gone once
    // the game scene takes over.
    const bi::Ref<bi::Image> bar =
        engine.scene().find("Loading")->get_component<LoadingScreen>()->progressFill;
    // A full bar is the starting point; without this check, the later test for less than 1 could
    // pass without the loading screen having written anything.
    ASSERT_EQ(bar->fill_amount(), 1.f);
    step();
    // Stops the test if the bar did not survive the load, before the reference is used again.
    ASSERT_TRUE(bar);
    EXPECT_LT(bar->fill_amount(), 1.f);
    step(3);
    EXPECT_EQ(engine.scenes().active_index(), 1);
    EXPECT_NE(engine.scene().find("Game"), nullptr);
    EXPECT_EQ(engine.scene().find("Loading"), nullptr);
}

// An unknown number must leave the running scene in place and log a line. This also keeps action
// valid, so the same object can then load scene 1. The second load goes through the method table,
// as a call bound by name does.
TEST_F(UtilitiesTest, ALoadSceneActionLoadsItsSceneAndAnUnknownNumberIsRefused) {
    scene(1, [](bi::Engine& e) { e.scene().create("Game"); });
    LoadSceneAction* action = nullptr;
    build([&] { action = &add<LoadSceneAction>("Play"); });
    action->scene = 7;
    action->LoadScene();
    step();
    EXPECT_NE(engine.scene().find("Play"), nullptr);
    EXPECT_TRUE(engine.log().contains("Scene 7 not loaded"));
    action->scene = 1;
    action->type_info()->methods.at("LoadScene")(*action);
    step();
    EXPECT_NE(engine.scene().find("Game"), nullptr);
}

// The effect plays a copy and leaves its template alone, so exactly one system may be playing and
// it must not be coinFX. The copy stands at the template's position (1, 2, 3), not at the (50, 50,
// 50) passed to the call.
TEST_F(UtilitiesTest, TheCoinBurstPlaysACopyWhereTheEffectStands) {
    CoinFlyingEffect* effect = nullptr;
    build([&] {
        effect = &add<CoinFlyingEffect>("CoinFX");
        auto& burst = add<bi::ParticleEffect>("Burst");
        // Without this the template could start playing by itself and be counted beside the copy.
        burst.play_on_awake = false;
        burst.transform().set_position({1, 2, 3});
        effect->coinFX = &burst;
    });
    EXPECT_EQ(CoinFlyingEffect::Instance.get(), effect);
    effect->PerformAnimation({50, 50, 50});
    std::vector<bi::ParticleEffect*> playing;
    // Looks at root objects only, which is enough because both the template and its copy stand at
    // the top of the scene.
    for (bi::GameObject* root : engine.scene().roots())
        if (auto* p = root->get_component<bi::ParticleEffect>(); p && p->is_playing())
            playing.push_back(p);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_NE(playing[0], effect->coinFX.get());
    EXPECT_EQ(playing[0]->transform().position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace economy::test
