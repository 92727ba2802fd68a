/*
 * Exercises what happens when a player enters a hiding spot: matching paint hides the character at
 * once, while other paint opens painting mode until it is ended and judged again. PaintWorld
 * builds two spots, a reward and the achievements on top of the shared fixture, and the tests
 * drive it by painting the skin, entering a spot, finishing and letting time pass. A painting that
 * fails the judgement sets off a delayed exposure, so several tests run time to either side of
 * that moment. Puddles, the pointer-driven painter and the delayed death effect are checked in the
 * same kind of world.
 */
#include "HidingFixture.h"
#include "game/economy/AchievementManager.h"
#include "game/hiding/Puddle.h"
#include "game/hiding/RaycastThroughMouse.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hiding::test {
namespace {

// The spots lie 20 units apart and the third position is far from both, so placing the player
// there leaves a spot and a later entry counts as a new one.
const glm::vec3 single_spot{0, 0, 10}, double_spot{20, 0, 10}, away{0, 0, -20};
const bi::Color grey{0.5f, 0.5f, 0.5f, 1};

// A single-colour and a double-colour spot in level 2, each with a reward; the painting
// achievements counted under "p5", "p20" and "p75".
struct PaintWorld : HidingWorld {
    HidingSpot* single = nullptr;
    HidingSpot* doubled = nullptr;
    AchievementManager* achievements = nullptr;
    bi::GameObject* reward = nullptr;

    // Levels count from 1. The default of 2 is an ordinary level, while the tutorial tests pass 1
    // to get the hide tutorial.
    explicit PaintWorld(int current_level = 2) {
        build_level(
            [&] {
                single = &make_spot("Single", single_spot);
                doubled = &make_spot("Double", double_spot, Pattern::DoubleColor);
                reward = &object("Reward");
                // The reward in the scene serves as an inactive template. Paying out is expected
                // to add another root object of the same name, which rewards() counts.
                reward->set_active(false);
                single->reward = reward;
                achievements = &object("Achievements").add_component<AchievementManager>();
                for (const char* id : {"p5", "p20", "p75"}) {
                    Achievement& a = achievements->database.achievements.emplace_back();
                    a.id = id;
                    // The goal lies far above the counts of 0 to 2 that the tests expect, so the
                    // stored progress is compared well before an achievement is reached.
                    a.goal = 1000;
                }
            },
            current_level);
    }
    // Returns the two colours of the current level as an array reference, so that paint_double can
    // take both. The level number counts from 1 and the table from 0, so level 2 reads entry 1.
    const bi::Color (&colors() const)[2] { return level_colors[levels->currentLevel - 1]; }
    // The player is moved while the stick is held, and the release afterwards is what makes it
    // settle into the spot. The two steps let the entry and its judgement finish before a test
    // looks at the result.
    void enter(HidingSpot& s) {
        hold_stick();
        place_player(s.transform().position());
        release_stick();
        step(2);
    }
    void done() { mode->TurnOffPaintingMode(false); }
    std::vector<int> painting_counts() {
        return {store.get_int("p5progress"), store.get_int("p20progress"),
                store.get_int("p75progress")};
    }
    bool shown(const std::string& name) { return mode_object(name)->active_self(); }
    // Counts the paid rewards among the scene's root objects. The template has the same name, so
    // it is excluded by its address; each other match adds 1.
    size_t rewards() {
        size_t n = 0;
        for (bi::GameObject* root : engine.scene().roots())
            n += root != reward && root->name() == "Reward";
        return n;
    }
};

struct PlayerModeTest : ::testing::Test, PaintWorld {};

TEST_F(PlayerModeTest, MatchingPaintHidesOnEntryWithoutPaintingAndLeavingPaysTheCoin) {
    paint_all(colors()[0]);
    enter(*single);
    EXPECT_TRUE(hider->isHiding);
    EXPECT_FALSE(mode->paintingMode);
    EXPECT_FALSE(doneButton->active_self()) << "the done step ran at once";
    EXPECT_TRUE(stick->game_object().active_self());
    // A match on entry is no finished painting, so neither timesHidden nor the achievement counts
    // move.
    EXPECT_EQ(mode->timesHidden, 0);
    EXPECT_FALSE(mode->canScan);
    EXPECT_EQ(painting_counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(mode->t, hider->currentRend->material().main_texture);
    // Two seconds are well past the half second after which a failed painting exposes the
    // character, so a wrongly scheduled exposure would show up here.
    run(2);
    EXPECT_TRUE(hider->isHiding) << "no exposure without a failed painting";

    hider->GetOutOfPos();
    EXPECT_FALSE(hider->isHiding);
    EXPECT_EQ(goal->coinCount, 1);
    EXPECT_TRUE(single->collectedCoins);
    EXPECT_FALSE(single->transform().find("Coin")->game_object().active_self());
    EXPECT_EQ(rewards(), 1u);
    EXPECT_TRUE(movement->enabled()) << "the player can run out of the spot";

    // The coin is paid once.
    place_player(away);
    // Coming back from outside makes this a full second entry. The coin count and the number of
    // rewards must both stay at 1, since the spot remembers that it has paid.
    enter(*single);
    hider->GetOutOfPos();
    EXPECT_EQ(goal->coinCount, 1);
    EXPECT_EQ(rewards(), 1u);
}

TEST_F(PlayerModeTest, PaintingTurnsTheToolsOnAndDoneTurnsThemOff) {
    paint_all(grey);
    // The radius is read before entry because painting mode doubles it, and the end of painting
    // must bring back exactly this value.
    const float radius = capsule->radius();
    enter(*single);
    ASSERT_TRUE(mode->paintingMode);
    EXPECT_FALSE(movement->enabled());
    // The mask 0x30 has bits 4 and 5 set, and the 0x0F expected after painting has bits 0 to 3.
    // The two share no layer, so the camera swaps its whole view and must be switched back when
    // painting ends.
    EXPECT_EQ(camera->culling_mask, 0x30u);
    EXPECT_FLOAT_EQ(capsule->radius(), 2 * radius);
    for (const char* name : {"doneButton", "toolsUI", "tools"}) EXPECT_TRUE(shown(name)) << name;
    for (const char* name :
         {"unhideButton", "sprayButton", "progressBar", "arrowAbovePlayer", "runModeVC"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_FALSE(stick->game_object().active_self());

    // The skin gets the right colour before done() is called, so the judgement succeeds,
    // timesHidden goes up and no exposure follows.
    paint_all(colors()[0]);
    done();
    EXPECT_FALSE(mode->paintingMode);
    EXPECT_TRUE(mode->canScan);
    EXPECT_EQ(camera->culling_mask, 0x0Fu);
    EXPECT_FLOAT_EQ(capsule->radius(), radius);
    for (const char* name : {"progressBar", "arrowAbovePlayer", "runModeVC"})
        EXPECT_TRUE(shown(name)) << name;
    for (const char* name : {"doneButton", "toolsUI", "tools"}) EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(stick->game_object().active_self());
    EXPECT_EQ(mode->timesHidden, 1);
    // One second covers the half-second delay of an exposure, so still hiding here shows that none
    // was pending.
    run(1);
    EXPECT_TRUE(hider->isHiding);
}

TEST_F(PlayerModeTest, TheBedCameraFollowsTheFlagPaintingWasTurnedOnWith) {
    paint_all(grey);
    single->isBedCam = true;
    enter(*single);
    EXPECT_TRUE(shown("bedVC"));
    bi::Button& button = object("Done").add_component<bi::Button>();
    // The listener names only the object, the component and the method, and gives no flag, unlike
    // done(), which passes false. The bed camera must still go off, so that choice has to come
    // from the flag used when painting was turned on.
    button.click_listeners.push_back({player, "PlayerMode", "TurnOffPaintingMode"});
    button.click();
    EXPECT_FALSE(mode->paintingMode);
    EXPECT_FALSE(shown("bedVC"));
}

TEST_F(PlayerModeTest, AFailedPaintingExposesTheCharacterHalfASecondLaterAndPaysNoCoin) {
    paint_all(grey);
    enter(*single);
    done();
    EXPECT_EQ(mode->timesHidden, 0);
    // The two waits bracket the delay: after about 0.45 s the character is still hidden, and after
    // about 0.55 s it is exposed.
    run(0.45);
    EXPECT_TRUE(hider->isHiding);
    run(0.1);
    EXPECT_FALSE(hider->isHiding);
    // Exposure clears isHiding but keeps the spot, so leaving still runs through GetOutOfPos,
    // which then pays neither a coin nor a reward.
    EXPECT_EQ(hider->spot.get(), single) << "exposed while it stays in the spot";
    hider->GetOutOfPos();
    EXPECT_EQ(goal->coinCount, 0);
    EXPECT_FALSE(single->collectedCoins);
    EXPECT_EQ(rewards(), 0u);
}

TEST_F(PlayerModeTest, EveryDoneCountsTowardsAllThreePaintingAchievements) {
    paint_all(grey);
    enter(*single);
    done();  // no match
    run(1);
    hider->GetOutOfPos();
    place_player(away);
    // The skin is still grey at this point, so the second entry opens painting mode again. Only
    // the repaint on the next line turns the second done() into a match.
    enter(*single);
    paint_all(colors()[0]);
    done();  // a match
    // Both the failed and the successful painting add 1 to each achievement, giving 2, while
    // timesHidden counts the match alone and stays at 1.
    EXPECT_EQ(painting_counts(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(mode->timesHidden, 1);
}

TEST_F(PlayerModeTest, TheSpotsPatternPicksTheMaskOfThePickedCharacter) {
    struct Case {
        const char* what;
        int picked;
        bool double_paint;  // else single-colour paint
        bool in_double_spot;
        bool hidden;
    };
    // Each row pairs a paint with a spot. The paint must fit the pattern of the spot, and the last
    // row repeats a fitting pair with another character, whose altered mask makes it fail.
    const Case cases[] = {
        {"single paint in a single spot", 0, false, false, true},
        {"single paint in a double spot", 0, false, true, false},
        {"double paint in a double spot", 0, true, true, true},
        {"double paint in a single spot", 0, true, false, false},
        {"double paint, character 1's own template", 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row keeps paint, stored values and altered masks from leaking into
        // the next one.
        PaintWorld w;
        // Character 1's templates are all primary colour where character 0's keep their quarter.
        for (MaskData& m : w.mask->objectData[1].maskData) m.doubleColor->fill(bi::colors::red);
        // The choice is stored after the world has been built, so the mask has to be picked when
        // the paint is judged and not while the scene is being created.
        w.store.set_int("isPickedAuto", c.picked);
        if (c.double_paint)
            w.paint_double(w.colors());
        else
            w.paint_all(w.colors()[0]);
        w.enter(c.in_double_spot ? *w.doubled : *w.single);
        // The character counts as hiding in every row, even after a mismatch, because no exposure
        // has been scheduled yet. Whether the paint matched shows in painting mode instead.
        EXPECT_TRUE(w.hider->isHiding);
        EXPECT_EQ(w.mode->paintingMode, !c.hidden);
    }
}

TEST(PlayerModeTutorial, AFailedPaintingInTheHideTutorialTurnsTheUnhideHintOff) {
    PaintWorld w(1);
    bi::GameObject& goal_bar = w.object("GoalBar");
    w.set_ref(*w.tutorial, "goalBar", goal_bar);
    w.paint_all(grey);
    w.enter(*w.single);
    w.done();
    EXPECT_FALSE(goal_bar.active_self());
}

TEST(PlayerModeTutorial, PaintingInTheHideTutorialShowsTheHandAtTheBuckets) {
    // Level 2 is the counter-check: the same failed match opens painting mode there too, but the
    // hand must stay inactive.
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        PaintWorld w(level);
        bi::GameObject& hand = w.object("PaintHand");
        hand.set_active(false);
        w.set_ref(*w.tutorial, "paintButtonHandTut", hand);
        w.paint_all(grey);
        w.enter(*w.single);
        ASSERT_TRUE(w.mode->paintingMode);
        EXPECT_EQ(hand.active_self(), level == 1);
    }
}

TEST_F(PlayerModeTest, EnteringAnotherSpotCancelsThePendingExposure) {
    paint_all(grey);
    enter(*single);
    done();
    // Leaving happens right after done(), with the exposure still pending. The second entry
    // matches and takes only a few frames, so the following second runs past the old due time and
    // would reveal an exposure that was not cancelled.
    hider->GetOutOfPos();  // before the exposure falls due
    place_player(away);
    paint_all(colors()[0]);
    enter(*single);
    run(1);
    EXPECT_TRUE(hider->isHiding);
}

TEST_F(PlayerModeTest, MissingMasksJudgeNotHiddenWithOneLine) {
    paint_all(colors()[0]);
    // The paint itself is correct, so only the empty mask list can make the judgement fail. The
    // game must carry on into painting mode and log an error.
    mask->objectData.clear();
    enter(*single);
    EXPECT_TRUE(mode->paintingMode);
    EXPECT_TRUE(logged(bi::LogLevel::error, "judged not hidden"));
}

TEST_F(PlayerModeTest, PuddlesRepaintTheWholeCharacterOnlyWhereThePlayerHides) {
    bi::ParticleEffect* splash_effect = nullptr;
    build([&] {
        bi::GameObject& puddle_object = object("Puddle");
        puddle_object.set_tag("Puddle");
        puddle_object.transform().set_position({0, 0, -40});
        auto& box = puddle_object.add_component<bi::BoxCollider>();
        box.set_size({4, 2, 4});
        box.set_trigger(true);
        auto& splash = object("Splash", &puddle_object).add_component<bi::ParticleEffect>();
        splash.play_on_awake = false;
        auto& rend = puddle_object.add_component<bi::MeshRenderer>();
        rend.shared_material = std::make_shared<bi::Material>();
        rend.shared_material->color = {1, 0.5f, 0, 1};
        auto& puddle = puddle_object.add_component<Puddle>();
        puddle.colorTex = filled({0, 1, 1, 1}, 16, 16);
        puddle.ps = &splash;
        puddle.rend = &rend;
        splash_effect = &splash;
    });
    bi::ParticleEffect& splash = *splash_effect;
    // The puddle's material is orange and the texture it paints with is cyan. The splash takes its
    // colour from the material, so the two sources cannot be mixed up unnoticed.
    EXPECT_EQ(splash.start_color, bi::Color(1, 0.5f, 0, 1));

    struct Case {
        bool player_hides;
        bi::Color painted;
    };
    // Grey is quantised because 0.5 falls between two byte values (127.5), while the channels of
    // cyan are exactly 0 or 255. The case without a splash comes first, so no effect from the
    // other case can still be playing.
    for (const Case c : {Case{false, quantised(grey)}, Case{true, {0, 1, 1, 1}}}) {
        roster->isHider = c.player_hides;
        paint_all(grey);
        hold_stick();
        place_player({0, 0, -40});
        // Two pixels far apart stand for the whole skin, so a local splat would miss at least one
        // of them.
        EXPECT_EQ(paint().get_pixel(3, 200), c.painted);
        EXPECT_EQ(paint().get_pixel(250, 7), c.painted);
        EXPECT_EQ(splash.is_playing(), c.player_hides);
        // Moving out of the trigger box lets the next case enter it afresh.
        place_player(away);
    }
}

TEST_F(PlayerModeTest, ThePainterFollowsAHeldPointerOffTheInterface) {
    bi::GameObject& wall = object("Wall");
    wall.transform().set_position({0, 1, 10});
    wall.add_component<bi::BoxCollider>().set_size({10, 10, 1});
    camera->transform().set_position({0, 1, 0});
    // This is the identity rotation, as glm takes w first, so the camera looks along positive z at
    // the wall. The wall is centred at z = 10 and is 1 deep, so its near face lies at 9.5, the
    // value expected for the painter.
    camera->transform().set_rotation({1, 0, 0, 0});
    bi::GameObject& painter = object("Painter");
    painter.set_active(false);
    bi::GameObject& canvas = object("Canvas");
    canvas.set_layer(bi::ui_layer);
    canvas.add_component<bi::Canvas>();
    bi::GameObject& panel = object("Panel", &canvas);
    panel.set_layer(bi::ui_layer);
    auto& rect = panel.add_component<bi::RectTransform>();
    rect.anchor_min = {0, 0};
    // The panel covers the lowest tenth of the screen, so the centre is free of interface and a
    // pointer at y = 10 is over the panel.
    rect.anchor_max = {1, 0.1f};
    rect.size_delta = {0, 0};
    panel.add_component<bi::Image>();
    bi::GameObject& roller = object("Roller", &panel);
    roller.set_layer(bi::ui_layer);
    auto& roller_rect = roller.add_component<bi::RectTransform>();
    roller_rect.anchor_min = roller_rect.anchor_max = {1, 1};
    auto& input_painter = object("Input").add_component<RaycastThroughMouse>();
    input_painter.painter = &painter;
    input_painter.roller = &roller;
    step();

    const glm::vec2 centre = bi::UiSystem::screen_size_of(engine) * 0.5f;
    input.press_pointer(centre);
    step();
    EXPECT_FALSE(painter.active_self()) << "only while painting";
    mode->TurnOnPaintingMode(false);
    step();
    ASSERT_TRUE(painter.active_self());
    EXPECT_NEAR(painter.transform().position().z, 9.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(roller_rect.screen_rect().center(), centre), 0, 1e-3f)
        << "the roller follows the pointer";
    input.move_pointer({centre.x, 10});  // over the panel
    // The origin serves as a marker: a ray that still reached the wall would move the painter away
    // from it, so an unchanged position proves the pointer was ignored.
    painter.transform().set_position({0, 0, 0});
    step();
    EXPECT_EQ(painter.transform().position(), glm::vec3(0));
    input.release_pointer();
    input.move_pointer(centre);
    step();
    EXPECT_EQ(painter.transform().position(), glm::vec3(0)) << "the pointer is up";
    EXPECT_FALSE(painter.active_self()) << "a released pointer puts the roller away";
}

}  // namespace
}  // namespace hiding::test

namespace hiding::test {
namespace {

// Runs the same death twice, with and without a revive. Without one the player stays active until
// the two seconds are up, then goes inactive while the effect is detached and shown.
// CancelDieInvoke makes the player inactive earlier and leaves the effect attached and off.
TEST(HiderDeath, TheDeathEffectComesTwoSecondsAfterDieUnlessTheReviveCancelsIt) {
    for (const bool revived : {false, true}) {
        SCOPED_TRACE(revived ? "revived" : "dead");
        PaintWorld w;
        bi::GameObject& effect = w.object("DeathFX", w.player);
        effect.set_active(false);
        w.set_ref(*w.hider, "particles", effect);
        w.hider->Die();
        w.step();
        EXPECT_EQ(w.animator()->current_state_name(), "Dead");
        if (revived) w.hider->CancelDieInvoke();
        // The waits of 1.9 s and 0.2 s lie on either side of the two-second delay.
        w.run(1.9);
        EXPECT_FALSE(effect.active_self());
        EXPECT_EQ(w.player->active_self(), !revived);
        w.run(0.2);
        EXPECT_EQ(effect.active_self(), !revived);
        // The effect begins as a child of the player, which is inactive by now and would keep its
        // children from showing, so it has to become a root object to be seen.
        EXPECT_EQ(effect.transform().parent() == nullptr, !revived)
            << "the effect stays where the character died";
        EXPECT_FALSE(w.player->active_self());
        if (revived) {
            // Activating the player again and waiting three more seconds shows that the cancelled
            // call was dropped and not merely postponed.
            w.player->set_active(true);
            w.run(3);
            EXPECT_FALSE(effect.active_self()) << "the cancelled effect never comes";
        }
    }
}

}  // namespace
}  // namespace hiding::test
