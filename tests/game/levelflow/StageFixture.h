/*
 * Builds the scene shared by the level flow tests. The constructor registers a scene builder;
 * start() saves the counters, stores the mode and duration, and loads that scene, which runs
 * make_stage() and finally the derived fixture's make_more(). The member pointers are assigned
 * during the load, so they are valid only after start() and refer to the latest scene. Tests then
 * act on these components and check the panels under Canvas by name.
 */
#pragma once
// A game scene for the screens, the clock and the goals: the level sequence, an empty roster,
// the screens of UIManager, the goal bar with its three star marks (the middle one inside a
// holder), the kill count, the run camera, the winning screen's stars and the clock (inactive,
// as every level starts).

#include "game/levelflow/Coins.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/StarTweener.h"
#include "game/levelflow/Timer.h"
#include "game/levelflow/UIManager.h"
#include "game/levelflow/WinningScreenStars.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/game/levelflow/LevelflowFixture.h"

namespace levelflow::test {

class StageTest : public LevelflowTest {
protected:
    // Twelve levels of one kind, the seek tutorial at 3.
    LevelSequence seq;
    // Owned by the scene and replaced on each load; a copy kept from before another start() would
    // point into the old scene.
    PlayerManager* roster = nullptr;
    UIManager* ui = nullptr;
    GoalManager* goals = nullptr;
    WinningScreenStars* winStars = nullptr;
    Timer* clock = nullptr;
    bi::GameObject* coinGroup = nullptr;

    StageTest() {
        // The builder runs in start(), not here, so the virtual make_more() call reaches the
        // derived fixture, which is fully constructed by then.
        engine.scenes().add(0, "game", nullptr,
                            [this](bi::Engine&, const std::shared_ptr<void>&, std::string&) {
                                make_stage();
                                return true;
                            });
    }

    // Saves the counters, sets up the level at `position` and loads the stage.
    void start(int position, int completed, GameMode mode = GameMode::HideAndSeek,
               float seconds = 60) {
        // Counters, mode and duration are set before the load, because make_stage() reads the last
        // two and components may read the counters as they start.
        store.set_int("CurrentLevel", position);
        store.set_int("InfiniteLevel", completed);
        mode_ = mode;
        seconds_ = seconds;
        // On failure this leaves only start(), not the test that called it.
        ASSERT_TRUE(engine.scenes().load_now(0));
        // One frame passes before the test continues, so settings meant for that first frame
        // belong in make_more().
        step();
    }
    // Needs a panel that exists, since the result is dereferenced; shown() treats a missing one as
    // not shown.
    bi::GameObject& screen(const char* name) {
        return *engine.scene().find(std::string("Canvas/") + name);
    }
    // Looks at the panel's own flag only, not at whether its parents are active.
    bool shown(const char* name) {
        const bi::GameObject* o = engine.scene().find(std::string("Canvas/") + name);
        return o && o->active_self();
    }

    // More of the scene, made after the rest.
    virtual void make_more(bi::Scene&) {}

private:
    GameMode mode_ = GameMode::HideAndSeek;
    float seconds_ = 60;

    void make_stage() {
        bi::Scene& scene = engine.scene();
        seq = make_level_sequence(scene, 12, 3);
        // levels counts from 0 and level() from 1, so levels[1] is the level 2 that receives the
        // coins component below.
        coinGroup = &scene.create("Coins", seq.levels[1]);
        // Applies the mode and duration to all twelve levels, so the position chosen in start()
        // does not change them.
        for (bi::GameObject* level : seq.levels) {
            level->get_component<Level>()->gameMode = mode_;
            level->get_component<Level>()->timer = seconds_;
        }
        roster = &scene.create("Roster").add_component<PlayerManager>();

        bi::GameObject& canvas = scene.create("Canvas");
        auto panel = [&](const char* name, bool active) -> bi::GameObject& {
            bi::GameObject& o = scene.create(name, &canvas);
            o.set_active(active);
            return o;
        };
        ui = &scene.create("UI").add_component<UIManager>();
        ui->startScreen = &panel("Start", true);
        ui->inGameScreen = &panel("InGame", false);
        ui->winningScreen = &panel("Win", false);
        ui->coinsCollected =
            &scene.create("Coins", ui->winningScreen.get()).add_component<bi::Text>();
        ui->winningMessage =
            &scene.create("Message", ui->winningScreen.get()).add_component<bi::Text>();
        // A child of the canvas, not of the winning screen, so shown() can find it by its short
        // name.
        ui->noThanksButtonWinScreen = &panel("NoThanks", false);
        ui->failScreen = &panel("Fail", false);
        ui->ConfettiFX = &panel("Confetti", false);
        ui->currency = &panel("Currency", true);
        ui->reviveScreen = &panel("Revive", false);
        ui->doneButton = &panel("Done", true);
        ui->unHideButton = &panel("Unhide", false).add_component<bi::CanvasGroup>();
        // Starts transparent so that a test can observe the fade-in.
        ui->unHideButton->alpha = 0;

        winStars =
            &scene.create("Stars", ui->winningScreen.get()).add_component<WinningScreenStars>();
        for (int i = 0; i < 3; ++i) {
            winStars->dimmedIcons.emplace_back(
                &scene.create("Dim" + std::to_string(i), &winStars->game_object()));
            winStars->starIcons.emplace_back(
                &scene.create("Lit" + std::to_string(i), &winStars->game_object()));
        }

        goals = &scene.create("Goals").add_component<GoalManager>();
        goals->coinsText = &panel("CoinGoal", false);
        // The bar and the stars are children of the coin goal panel and so appear and disappear
        // with it.
        goals->fill = &scene.create("Bar", goals->coinsText.get()).add_component<bi::Image>();
        goals->fill->set_fill_amount(0);
        goals->star1 = &scene.create("Star1", goals->coinsText.get());
        goals->star2 = &scene.create("Star2", &scene.create("Star2Holder", goals->coinsText.get()));
        goals->star3 = &scene.create("Star3", goals->coinsText.get());
        goals->killCountText = &panel("Kills", false).add_component<bi::Text>();
        goals->paintWarGoal = &panel("PaintWarGoal", false);
        goals->runCam = &scene.create("RunCam").add_component<bi::VirtualCamera>();
        goals->runCam->follow_offset = {1, 5, -10};
        seq.level(2).coins = &coinGroup->add_component<Coins>();

        auto& tweener = scene.create("StarTweener").add_component<StarTweener>();
        tweener.starAnim = &tweener.game_object().add_component<bi::LegacyAnimation>();
        std::string why;
        tweener.starAnim->clips = bi::AnimatorController::parse(
            R"({"clips": [{"name": "Star", "length": 0.5}]})", "star.json", why);
        tweener.starAnim->clip = "Star";
        // Keeps the star clip still until something plays it.
        tweener.starAnim->play_automatically = false;

        // Inactive from the start, so a visible clock means that the code under test switched it
        // on.
        bi::GameObject& clockObject = panel("Clock", false);
        clock = &clockObject.add_component<Timer>();
        clock->timerText = &clockObject.add_component<bi::Text>();
        make_more(scene);
    }
};

}  // namespace levelflow::test
