// The game scene as shipped (content/scenes/game.json): each level of the cycle starts, and the
// controls the interface binds drive a level from the start tap to its end: the hide tutorial's
// chain of hints, a spot entered, painted and left with its coin, bots that find spots on the
// navigation mesh, the seek tutorial, and the winning screen's way on to the next level. The
// health bars float over the characters in the world. Every kind of spot, in either pattern and
// with every look, can be painted to a match through its painting camera with the level's buckets
// and the roller under the finger.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/common/GameSetup.h"
#include "app/sim/StateProbe.h"
#include "game/hiding/ColorChanger.h"
#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/Mask.h"
#include "game/hiding/MatchMeter.h"
#include "game/hiding/ObjectType.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/RadarSizeBooster.h"
#include "game/levelflow/UIManager.h"
#include "game/seeking/Seeker.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The spot type in the names of the cases that take one.
static void PrintTo(ObjectType type, std::ostream* out) {
    *out << bi::EnumNames<ObjectType>::names[size_t(type)];
}

namespace {

constexpr float step_seconds = 1 / 60.f;
constexpr int game_scene = 1;

class GameScene : public ::testing::Test {
protected:
    // The game scene at a saved position of the level sequence, with a picked look.
    void start(int currentLevel, int infiniteLevel, int look = 0) {
        bi::GameSetupOptions options;
        options.content_root = bi::default_content_root();
        options.echo_log = false;
        options.seed = 7;
        std::string why;
        engine = bi::make_game_engine(options, why);
        ASSERT_TRUE(engine) << why;
        bi::save_store(*engine).set_int("CurrentLevel", currentLevel);
        bi::save_store(*engine).set_int("InfiniteLevel", infiniteLevel);
        bi::save_store(*engine).set_int("isPickedAuto", look);
        ASSERT_TRUE(engine->scenes().load_now(game_scene)) << errors();
        run(0.2f);
    }

    void run(float seconds) { engine->run_for(seconds, step_seconds); }

    // Any object by path from a root, shown or not.
    bi::GameObject& object(std::string_view path) {
        bi::GameObject* found = engine->scene().object_at(path);
        if (!found) throw std::runtime_error("no object at " + std::string(path));
        return *found;
    }
    bool shown(std::string_view path) { return object(path).active_in_hierarchy(); }
    void tap(std::string_view path) {
        auto* button = object(path).get_component<bi::Button>();
        ASSERT_TRUE(button) << path;
        ASSERT_TRUE(shown(path)) << path << " is not on screen";
        button->click();
        run(step_seconds);
    }

    std::string errors() const {
        std::string out;
        for (const auto& line : engine->log().lines())
            if (line.level == bi::LogLevel::error) out += line.text + "\n";
        return out;
    }

    // A tap of the pointer on the middle of a control, as a person makes it: whatever is drawn on
    // top there takes it.
    void press_on(std::string_view path) {
        ASSERT_TRUE(shown(path)) << path << " is not on screen";
        const glm::vec2 at = bi::RectTransform::placement_of(object(path)).rect.center();
        auto* input = engine->system<bi::Input>();
        input->press_pointer(at);
        run(step_seconds);
        input->release_pointer();
        run(step_seconds);
    }
    // The pointer held and drawn across the character's body, row by row, the way a person rubs
    // it with the roller.
    void rub_body() {
        const bi::Camera* camera = bi::Camera::main(*engine);
        ASSERT_TRUE(camera);
        auto* input = engine->system<bi::Input>();
        const glm::vec3 feet = player_hider().transform().position();
        const auto at = [&](float x, float y) {
            return glm::vec2(camera->world_to_screen_point(feet + glm::vec3(x, y, 0)));
        };
        input->press_pointer(at(-0.6f, 0.1f));
        for (int row = 0; row < 12; ++row)
            for (int i = 0; i <= 10; ++i) {
                const float t = float(i) / 10;
                input->move_pointer(
                    at(row % 2 ? 0.6f - 1.2f * t : -0.6f + 1.2f * t, 0.1f + 0.16f * row));
                run(step_seconds);
            }
        input->release_pointer();
        run(step_seconds);
    }
    std::string text(std::string_view path) { return object(path).get_component<bi::Text>()->text; }

    // Stands the player's character still at a spot's centre, where bots stand too.
    void walk_player_into(std::string_view spot) {
        bi::GameObject& player = player_hider().game_object();
        player.transform().set_position(
            object(std::string(spot) + "/Center").transform().position());
        run(0.2f);
    }

    // The player's character wherever it is (a spot takes it in as a child).
    Hider& player_hider() { return *PlayerManager::Instance->playerHider; }

    std::unique_ptr<bi::Engine> engine;
};

TEST_F(GameScene, EveryPositionOfTheCycleStartsItsOwnLevel) {
    for (int position = 1; position <= 10; ++position) {
        SCOPED_TRACE(position);
        // Position 4 is first played as the seek tutorial, the fourth level played.
        start(position, position == 1 ? 0 : position - 1);
        for (int other = 1; other <= 10; ++other)
            EXPECT_EQ(shown("Levels/Level" + std::to_string(other)), other == position) << other;
        EXPECT_EQ(LevelManager::Instance->currentLevel, position);
        EXPECT_EQ(errors(), "");
    }
}

TEST_F(GameScene, HideTutorialRunsFromTheVideoToTheGoalPanel) {
    start(1, 0);
    EXPECT_EQ(object("Canvas/StartScreen/LevelLabel").get_component<bi::Text>()->text,
              "Hide Tutorial");
    EXPECT_FALSE(shown("Canvas/StartScreen/StartButtons/SeekButton"));

    tap("Canvas/StartScreen/StartButtons/HideButton");
    EXPECT_TRUE(shown("Canvas/TutorialVideo"));
    EXPECT_TRUE(shown("Levels/Level1/Hints/SpotMarker"));
    // The third bot seeks; the others sit the tutorial out.
    EXPECT_TRUE(object("PlayerManager/Bot3").get_component<Seeker_Bot>()->enabled());
    EXPECT_FALSE(shown("PlayerManager/Bot1"));

    tap("Canvas/TutorialVideo/Window/Close");
    EXPECT_FALSE(shown("Canvas/TutorialVideo"));
    EXPECT_TRUE(shown("Canvas/InGame"));
    EXPECT_TRUE(shown("Canvas/InGame/Countdown"));

    // Into the chair (a single-colour spot): the skin does not match, so painting starts.
    walk_player_into("Levels/Level1/Spot1_Chair");
    EXPECT_TRUE(player_hider().isHiding);
    EXPECT_TRUE(PlayerMode::Instance->paintingMode);
    EXPECT_TRUE(shown("Canvas/InGame/PaintTools"));
    EXPECT_TRUE(shown("Canvas/InGame/PaintTools/Buckets/Bucket4"));
    EXPECT_FALSE(shown("Levels/Level1/Hints/SpotMarker"));

    // Paint the level's single colour all over, then done: hidden, and the unhide hand shows.
    auto* paint = player_hider().currentRend->game_object().get_component<bi::PaintableTexture>();
    ASSERT_TRUE(paint);
    std::string why;
    auto single =
        engine->assets().load<bi::Texture2D>("textures/masks/single_purple_orange.png", why);
    ASSERT_TRUE(single) << why;
    paint->replace(single.get(), bi::colors::white);
    tap("Canvas/InGame/DoneButton");
    EXPECT_EQ(PlayerMode::Instance->timesHidden, 1);
    EXPECT_TRUE(player_hider().isHiding);
    run(1.6f);
    EXPECT_TRUE(shown("Canvas/InGame/UnhideButton"));
    EXPECT_TRUE(shown("Levels/Level1/TutorialCanvas/UnhideHand"));

    EXPECT_FALSE(shown("Levels/Level1/Hints/SpotMarker2")) << "entering the spot did not show it";

    // Leaving while hidden takes the coin and points at the next spot; the goal panel stands the
    // game still until closed.
    tap("Canvas/InGame/UnhideButton");
    EXPECT_TRUE(shown("Levels/Level1/Hints/SpotMarker2"));
    EXPECT_EQ(GoalManager::Instance->coinCount, 1);
    EXPECT_EQ(UIManager::Instance->CurrentScore, 1);
    EXPECT_TRUE(shown("Canvas/GoalTutorial"));
    EXPECT_EQ(engine->time().time_scale(), 0);
    tap("Canvas/GoalTutorial/Window/Close");
    EXPECT_EQ(engine->time().time_scale(), 1);
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, HideTutorialIsPlayedToItsEndWithThePointerAlone) {
    start(1, 0);
    run(0.5);
    press_on("Canvas/StartScreen/StartButtons/HideButton");
    press_on("Canvas/TutorialVideo/Window/Close");
    EXPECT_FALSE(shown("Canvas/TutorialVideo"));
    EXPECT_FALSE(shown("Canvas/InGame/GoalBar")) << "the goal comes with its panel";

    walk_player_into("Levels/Level1/Spot1_Chair");
    ASSERT_TRUE(PlayerMode::Instance->paintingMode);
    EXPECT_TRUE(shown("Levels/Level1/TutorialCanvas/PaintHand"));
    EXPECT_EQ(text("Canvas/InGame/PaintTools/MatchMeter/Label"), "0%");
    run(1.f);  // the camera settles on the painting view
    press_on("Canvas/InGame/PaintTools/Buckets/Bucket1");  // the chair's single colour
    EXPECT_FALSE(shown("Levels/Level1/TutorialCanvas/PaintHand"));
    rub_body();
    run(0.3f);
    // The roller reaches round the body: rubbing the front once all over hides the character,
    // and the meter says so before done does.
    const auto* meter = object("Canvas/InGame/PaintTools/MatchMeter").get_component<MatchMeter>();
    EXPECT_TRUE(meter->reading().hidden()) << text("Canvas/InGame/PaintTools/MatchMeter/Label");
    press_on("Canvas/InGame/DoneButton");
    EXPECT_EQ(PlayerMode::Instance->timesHidden, 1);
    EXPECT_FALSE(shown("Canvas/InGame/DoneButton"));
    run(0.9f);
    EXPECT_FALSE(shown("Canvas/InGame/UnhideButton")) << "unhide comes a second after done";
    run(0.7f);
    press_on("Canvas/InGame/UnhideButton");
    EXPECT_FALSE(shown("Canvas/InGame/UnhideButton")) << "it goes once used";
    EXPECT_EQ(object("Canvas/InGame/UnhideButton").get_component<bi::CanvasGroup>()->alpha, 0.f)
        << "and fades in again next time";
    EXPECT_EQ(GoalManager::Instance->coinCount, 1);
    press_on("Canvas/GoalTutorial/Window/Close");
    EXPECT_EQ(engine->time().time_scale(), 1);

    // The wall asks for the same colour: hidden on entry, unhide a second later, the second coin
    // ends the tutorial.
    EXPECT_TRUE(shown("Levels/Level1/Hints/SpotMarker2")) << "the second spot's hint";
    walk_player_into("Levels/Level1/Spot2_Wall");
    EXPECT_TRUE(player_hider().isHiding);
    EXPECT_FALSE(PlayerMode::Instance->paintingMode);
    EXPECT_FALSE(shown("Levels/Level1/Hints/SpotMarker2")) << "and gone once it is reached";
    run(1.6f);
    press_on("Canvas/InGame/UnhideButton");
    run(1.5f);
    EXPECT_TRUE(shown("Canvas/WinScreen"));
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, JoystickRunsThePlayer) {
    start(2, 1);
    tap("Canvas/StartScreen/StartButtons/HideButton");
    const glm::vec3 from = player_hider().transform().position();
    auto* stick = object("Canvas/InGame/Joystick").get_component<bi::FixedJoystick>();
    stick->set_axes(0, 1);
    run(0.5f);
    stick->set_axes(0, 0);
    run(0.1f);
    const glm::vec3 to = player_hider().transform().position();
    EXPECT_GT(glm::length(to - from), 2.f);
}

TEST_F(GameScene, RollerPaintsTheCharacterInTheBucketsColour) {
    start(2, 1);
    tap("Canvas/StartScreen/StartButtons/HideButton");
    walk_player_into("Levels/Level2/Spot4_Chair");
    ASSERT_TRUE(PlayerMode::Instance->paintingMode);
    run(1.f);  // the camera settles on the painting view
    tap("Canvas/InGame/PaintTools/Buckets/Bucket1");

    const bi::Texture2D& painted = *player_hider().currentRend->material().main_texture;
    const auto texels_of = [&](const bi::Color& c) {
        int n = 0;
        const auto& px = painted.rgba();
        for (size_t i = 0; i < px.size(); i += 4)
            n += std::abs(px[i] - bi::Texture2D::to_byte(c.r)) <= 8 &&
                 std::abs(px[i + 1] - bi::Texture2D::to_byte(c.g)) <= 8 &&
                 std::abs(px[i + 2] - bi::Texture2D::to_byte(c.b)) <= 8;
        return n;
    };
    const bi::Color orange = bi::Color(0xF3 / 255.f, 0x9C / 255.f, 0x12 / 255.f, 1);
    ASSERT_EQ(texels_of(orange), 0);

    // Rub the roller over the torso: the finger held on the character, moved a little.
    const bi::Camera* camera = bi::Camera::main(*engine);
    ASSERT_TRUE(camera);
    const glm::vec3 torso = player_hider().transform().position() + glm::vec3(0, 1.1f, 0);
    const glm::vec2 at = glm::vec2(camera->world_to_screen_point(torso));
    auto* input = engine->system<bi::Input>();
    input->press_pointer(at);
    for (int i = 0; i < 20; ++i) {
        input->move_pointer(at + glm::vec2(float(i % 5) * 4, float(i / 5) * 4));
        run(step_seconds);
    }
    input->release_pointer();
    run(step_seconds);
    EXPECT_GT(texels_of(orange), 200);

    // A few strokes do not hide anyone.
    tap("Canvas/InGame/DoneButton");
    EXPECT_EQ(PlayerMode::Instance->timesHidden, 0);
    run(0.6f);
    EXPECT_FALSE(player_hider().isHiding);
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, BedIsPaintedThroughTheBedCamera) {
    start(3, 2);
    tap("Canvas/StartScreen/StartButtons/HideButton");
    walk_player_into("Levels/Level3/Spot3_Bed");
    ASSERT_TRUE(PlayerMode::Instance->paintingMode);
    EXPECT_TRUE(shown("Cameras/BedCam"));
    run(1.f);

    // The finger on the lying body moves the roller onto it.
    const bi::Camera* camera = bi::Camera::main(*engine);
    const glm::vec3 body = player_hider().transform().find("BedLookTarget")->position();
    auto* input = engine->system<bi::Input>();
    input->press_pointer(glm::vec2(camera->world_to_screen_point(body)));
    run(step_seconds * 3);
    input->release_pointer();
    const bi::GameObject& painter = object("Tools/Painter");
    EXPECT_TRUE(painter.active_in_hierarchy());
    EXPECT_LT(glm::distance(painter.transform().position(), body), 0.5f);

    tap("Canvas/InGame/DoneButton");
    EXPECT_FALSE(shown("Cameras/BedCam"));
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, HealthBarsFloatOverTheCharactersAndStayOutOfThePaintingView) {
    start(2, 1);
    tap("Canvas/StartScreen/StartButtons/HideButton");
    const auto bar_of = [&](const bi::GameObject& character) -> bi::GameObject& {
        bi::Transform* bar = character.transform().find("HealthBar/Bar");
        if (!bar) throw std::runtime_error("no health bar on " + character.name());
        return bar->game_object();
    };
    // The player's bar, drawn in the world over the head (the tallest look's is 1.81 m) and
    // under the yellow arrow.
    bi::GameObject& player = object("PlayerManager/Player");
    bi::GameObject& bar = bar_of(player);
    ASSERT_TRUE(bar.active_in_hierarchy());
    const auto* canvas = bar.get_component<bi::Canvas>();
    ASSERT_TRUE(canvas && canvas->world_space());
    const std::vector<bi::WorldUiQuad> quads = canvas->world_quads();
    ASSERT_EQ(quads.size(), 2u) << "the bar's back and its fill";
    float low = INFINITY, high = -INFINITY;
    for (const bi::WorldUiQuad& quad : quads)
        for (const glm::vec3& corner : quad.corners)
            low = std::min(low, corner.y), high = std::max(high, corner.y);
    const float feet = player.transform().position().y;
    const bi::Transform& arrow = *player.transform().find("Arrow");
    EXPECT_GT(low - feet, 1.9f);
    EXPECT_LT(high, arrow.position().y - 0.5f * arrow.lossy_scale().y)
        << "the bar runs into the arrow";

    // Painting leaves the bots out of the picture, and their bars with them; the close-up of the
    // body shows neither the player's own bar nor the spot's coin over its head.
    walk_player_into("Levels/Level2/Spot4_Chair");
    ASSERT_TRUE(PlayerMode::Instance->paintingMode);
    const bi::Camera* camera = bi::Camera::main(*engine);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->draws_layer(player.layer()));
    EXPECT_FALSE(camera->draws_layer(bar.layer()));
    EXPECT_FALSE(camera->draws_layer(object("Levels/Level2/Spot4_Chair/CoinIcon").layer()));
    int bots = 0;
    for (const bi::Transform* child : object("PlayerManager").transform().children()) {
        if (&child->game_object() == &player) continue;
        ++bots;
        EXPECT_FALSE(camera->draws_layer(bar_of(child->game_object()).layer()))
            << child->game_object().name();
    }
    EXPECT_EQ(bots, 5);

    // Scripts list the screens of the interface, not what stands in the world.
    bi::StateProbe probes;
    bi::add_engine_probes(probes);
    const nlohmann::json screens = probes.dump(*engine)["screens"];
    EXPECT_EQ(screens["InGame"], true);
    EXPECT_FALSE(screens.contains("Fill")) << screens.dump();
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, HideAndSeekLevelStartsTheSeekerTheClockAndTheHiders) {
    start(2, 1);
    tap("Canvas/StartScreen/StartButtons/HideButton");
    EXPECT_FALSE(shown("Canvas/StartScreen"));
    EXPECT_TRUE(PlayerManager::Instance->isHider);
    ASSERT_TRUE(PlayerManager::Instance->seekerBot);
    EXPECT_EQ(PlayerManager::Instance->hiders.size(), 2u);

    run(3.5f);
    EXPECT_TRUE(shown("Canvas/InGame/Clock"));
    EXPECT_TRUE(PlayerManager::Instance->seekerBot->canKill);

    // The hider bots walk the navigation mesh to free spots and take them.
    int hiding = 0;
    for (int i = 0; i < 30 && hiding < 2; ++i) {
        run(0.5f);
        hiding = 0;
        for (const auto& bot : PlayerManager::Instance->hiders) hiding += bot && bot->isHiding;
    }
    EXPECT_EQ(hiding, 2);
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, AnExposedPlayerIsCaughtAndDecliningTheReviveFailsTheLevel) {
    // Every hide-and-seek position of the cycle; paint wars and bonus levels have no seeker.
    for (int position = 2, positions = 2; position <= positions; ++position) {
        SCOPED_TRACE(position);
        // Position 4 comes round again as a hide-and-seek level after the first cycle.
        start(position, position == 4 ? 16 : position - 1);
        positions = int(LevelManager::Instance->levels.size());
        if (LevelManager::Instance->GetCurrentLevel()->gameMode != GameMode::HideAndSeek) continue;
        tap("Canvas/StartScreen/StartButtons/HideButton");
        for (int i = 0; i < 120 && !shown("Canvas/InGame/ReviveScreen"); ++i) run(0.5f);
        ASSERT_TRUE(shown("Canvas/InGame/ReviveScreen"));
        EXPECT_FALSE(shown("Canvas/InGame/Clock"));
        tap("Canvas/InGame/ReviveScreen/Window/NoThanks");
        run(1.5f);
        EXPECT_TRUE(shown("Canvas/FailScreen"));
        EXPECT_FALSE(shown("Canvas/InGame"));
        EXPECT_EQ(errors(), "");
    }
}

TEST_F(GameScene, PaintWarsAndBonusLevelsStartWithPlayAndSayWhatToDo) {
    const auto text = [&](std::string_view path) {
        return object(path).get_component<bi::Text>()->text;
    };
    for (const auto& [position, mode] : {std::pair{7, GameMode::PaintWar},
                                         {12, GameMode::PaintWar},
                                         {9, GameMode::Bonus},
                                         {14, GameMode::Bonus}}) {
        SCOPED_TRACE(position);
        start(position, position - 1);
        ASSERT_EQ(LevelManager::Instance->GetCurrentLevel()->gameMode, mode);
        EXPECT_FALSE(shown("Canvas/StartScreen/StartButtons/HideButton"));
        EXPECT_FALSE(shown("Canvas/StartScreen/StartButtons/SeekButton"));
        const bool war = mode == GameMode::PaintWar;
        EXPECT_EQ(text("Canvas/StartScreen/Hint/Label"),
                  war ? "Run over more floor than the bots\nbefore the clock runs out"
                      : "Grab the gold: ride the lifts\nand take the portal");
        tap("Canvas/StartScreen/StartButtons/PlayButton");
        EXPECT_TRUE(shown("Canvas/InGame/Clock"));
        EXPECT_FALSE(shown("Canvas/InGame/GoalBar"));
        EXPECT_EQ(shown("Canvas/InGame/PaintWarGoal"), war);
        if (war) {
            run(0.5f);
            EXPECT_EQ(text("Canvas/InGame/PaintWarGoal/Player/Share"), "0%")
                << "standing still lays no paint";
            EXPECT_NE(text("Canvas/InGame/PaintWarGoal/Bot1/Share"), "0%")
                << "the bots paint as they wander";
            UIManager::Instance->TurnOnFinalScreen();
            EXPECT_TRUE(shown("Canvas/FailScreen"));
            EXPECT_EQ(text("Canvas/FailScreen/Window/Title"), "THE BOTS WON!");
        }
        EXPECT_EQ(errors(), "");
    }
    start(2, 1);
    EXPECT_EQ(text("Canvas/StartScreen/Hint/Label"),
              "Hide in a spot and paint yourself\nin its colors");
}

TEST_F(GameScene, SeekTutorialPutsThePlayerInTheSeekersRole) {
    start(4, 3);
    EXPECT_EQ(object("Canvas/StartScreen/LevelLabel").get_component<bi::Text>()->text,
              "Seek Tutorial");
    EXPECT_FALSE(shown("Canvas/StartScreen/StartButtons/HideButton"));
    EXPECT_FALSE(shown("Canvas/StartScreen/StartButtons/SeekButton/AdBadge"));  // free here

    tap("Canvas/StartScreen/StartButtons/SeekButton");
    EXPECT_FALSE(PlayerManager::Instance->isHider);
    EXPECT_TRUE(PlayerManager::Instance->playerSeeker->enabled());
    EXPECT_EQ(PlayerManager::Instance->hiders.size(), 2u);
    EXPECT_TRUE(shown("Cameras/SeekerCam"));

    run(3.5f);
    EXPECT_FALSE(shown("Cameras/SeekerCam"));
    EXPECT_TRUE(shown("Canvas/InGame/Joystick"));
    EXPECT_FALSE(shown("Canvas/InGame/Clock"));  // the seek tutorial has no clock
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, TheRadarBoosterGrowsTheRadarAndShrinksItBackAndTheDiscStaysFlat) {
    start(4, 3);
    tap("Canvas/StartScreen/StartButtons/SeekButton");
    run(3.5f);
    Seeker& seeker = *PlayerManager::Instance->playerSeeker;
    bi::GameObject& radar = seeker.transform().find("Radar")->game_object();
    const bi::Transform& disc = *seeker.transform().find("Radar/Disc");
    ASSERT_TRUE(radar.active_in_hierarchy());
    EXPECT_EQ(radar.transform().local_scale(), glm::vec3(1));
    const glm::vec3 flat = disc.lossy_scale();
    EXPECT_NEAR(flat.y / flat.x, 0.01 / 3, 1e-6) << "a flat disc";

    bi::GameObject& booster = engine->scene().create("Booster");
    booster.transform().set_position(seeker.transform().position());
    booster.add_component<bi::BoxCollider>().set_trigger(true);
    booster.add_component<RadarSizeBooster>();
    run(1.f);
    ASSERT_FALSE(booster.active_self()) << "the seeker took the booster";
    EXPECT_EQ(radar.transform().local_scale(), glm::vec3(2));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(disc.lossy_scale()[axis], 2 * flat[axis], 1e-4) << "twice as wide, still flat";

    run(7.f);
    EXPECT_EQ(radar.transform().local_scale(), glm::vec3(1));
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(disc.lossy_scale()[axis], flat[axis], 1e-4);
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, NotNowClosesTheSeekOfferAndLeavesTheStartScreenAsItWas) {
    start(6, 5);
    const bi::Ref<bi::GameObject> startScreen(&object("Canvas/StartScreen"));
    tap("Canvas/StartScreen/StartButtons/SeekButton");
    ASSERT_TRUE(shown("Canvas/SeekModePopup"));
    tap("Canvas/SeekModePopup/Window/Close");
    run(1.f);
    EXPECT_FALSE(shown("Canvas/SeekModePopup"));
    ASSERT_TRUE(startScreen) << "the scene was not loaded again";
    EXPECT_TRUE(startScreen->active_in_hierarchy());
    EXPECT_FALSE(PlayerManager::Instance->playerSeeker->enabled()) << "seek mode did not start";
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, TheSpraySoundsExactlyWhileTheSprayIsHeld) {
    start(2, 1);
    tap("Canvas/StartScreen/StartButtons/HideButton");
    const auto* sound = object("Managers/AudioManager").get_component<bi::AudioSource>();
    bi::GameObject& spray = object("Canvas/InGame/PaintTools/SprayButton");
    // The control as a scene may show it: on screen, with the painting tools.
    object("Canvas/InGame/PaintTools").set_active(true);
    spray.set_active(true);
    auto* input = engine->system<bi::Input>();
    input->press_pointer(bi::RectTransform::placement_of(spray).rect.center());
    run(step_seconds);
    EXPECT_TRUE(sound->is_playing()) << "from the press";
    run(0.5f);
    EXPECT_TRUE(sound->is_playing()) << "while held";
    input->move_pointer({10, 10});
    input->release_pointer();
    run(step_seconds);
    EXPECT_FALSE(sound->is_playing()) << "until the release, wherever it is";
    EXPECT_EQ(errors(), "");
}

TEST_F(GameScene, WinningScreenLeadsToTheNextLevel) {
    start(2, 1);
    tap("Canvas/StartScreen/StartButtons/HideButton");
    UIManager::Instance->CurrentScore = 2;
    UIManager::Instance->TurnOnFinalScreen();
    run(1.5f);
    EXPECT_TRUE(shown("Canvas/WinScreen"));
    EXPECT_EQ(object("Canvas/WinScreen/Window/Message").get_component<bi::Text>()->text,
              "You fooled the seeker 0 times!");
    EXPECT_FALSE(shown("Canvas/WinScreen/Window/Stars/Dim2"));
    EXPECT_TRUE(shown("Canvas/WinScreen/Window/Stars/Dim3"));

    run(2.f);
    tap("Canvas/WinScreen/Window/NoThanks");
    EXPECT_EQ(bi::save_store(*engine).get_int("CurrentLevel", 0), 3);
    EXPECT_TRUE(shown("Canvas/GiftScreen"));  // the gift fills a quarter first
    EXPECT_FALSE(shown("Canvas/WinScreen"));
    tap("Canvas/GiftScreen/Window/Next");
    run(1.f);  // through the loading scene and back
    EXPECT_EQ(engine->scenes().active_index(), game_scene);
    EXPECT_TRUE(shown("Levels/Level3"));
    EXPECT_EQ(errors(), "");
}

// A player painting a spot's pattern through its painting camera: a bucket tapped, then the
// pointer held and drawn across the body row by row, the roller following it.
class SpotPainting : public GameScene, public ::testing::WithParamInterface<ObjectType> {
protected:
    // A stretch of the standing body's height (metres up from its feet) and the bucket it asks for.
    struct Band {
        float low, high;
        int bucket;
    };
    static constexpr int buckets = 4;

    bi::GameObject& skin() { return player_hider().currentRend->game_object(); }
    const bi::PositionMap& body_map() {
        return skin().get_component<bi::PaintableTexture>()->position_map();
    }
    static std::string bucket_path(int bucket) {
        return "Canvas/InGame/PaintTools/Buckets/Bucket" + std::to_string(bucket + 1);
    }

    // The bucket whose colour is nearest to a texel's.
    int bucket_of(const uint8_t* rgba) {
        int best = 0, best_distance = std::numeric_limits<int>::max();
        for (int b = 0; b < buckets; ++b) {
            const bi::Color c = object(bucket_path(b)).get_component<ColorChanger>()->color;
            int d = 0;
            for (int k = 0; k < 3; ++k) {
                const int e = int(rgba[k]) - int(bi::Texture2D::to_byte(c[k]));
                d += e * e;
            }
            if (d < best_distance) best = b, best_distance = d;
        }
        return best;
    }

    // What the judgement asks for, read the way a player reads the spot: the bucket each judged
    // texel wants, gathered by height into bands of one bucket, feet first.
    std::vector<Band> wanted_bands(const bi::Texture2D& reference, const bi::Texture2D& checker) {
        constexpr float slice = 0.02f;
        std::map<int, std::array<int, buckets>> votes;  // by slice of height
        const bi::PositionMap& map = body_map();
        for (const bi::MapTile& tile : map.tiles())
            for (uint64_t bits = tile.covered; bits; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                const size_t i = map.texel_index(tile, bit) * 4;
                const uint8_t* judged = &checker.rgba()[i];
                if (judged[0] != 0 || judged[1] != 0 || judged[2] != 0 || judged[3] != 255)
                    continue;
                const int at = int(std::floor(map.texel(tile, bit).position.y / slice));
                ++votes[at][size_t(bucket_of(&reference.rgba()[i]))];
            }
        std::vector<Band> out;
        for (const auto& [at, count] : votes) {
            const int bucket = int(std::max_element(count.begin(), count.end()) - count.begin());
            const float high = float(at + 1) * slice;
            if (!out.empty() && out.back().bucket == bucket)
                out.back().high = high;
            else
                out.push_back({out.empty() ? float(at) * slice : out.back().high, high, bucket});
        }
        return out;
    }

    // The pointer drawn from side to side over the body, a row every 12 cm from height `low` to
    // `high`, in the colour of `bucket`. Aimed at the body's middle, where the painting ray stops.
    void rub(int bucket, float low, float high) {
        press_on(bucket_path(bucket));
        const bi::Camera* camera = bi::Camera::main(*engine);
        ASSERT_TRUE(camera);
        const glm::mat4 to_world = skin().transform().local_to_world();
        const auto at = [&](float x, float y) {
            return glm::vec2(
                camera->world_to_screen_point(glm::vec3(to_world * glm::vec4(x, y, 0, 1))));
        };
        const bi::Bounds body = body_map().bounds();
        const float left = body.min.x + 0.02f, right = body.max.x - 0.02f;
        low = std::max(low, body.min.y + 0.02f), high = std::min(high, body.max.y - 0.02f);
        const int rows = 1 + int(std::ceil(std::max(0.f, high - low) / 0.12f));
        auto* input = engine->system<bi::Input>();
        input->press_pointer(at(left, low));
        for (int row = 0; row < rows; ++row) {
            const float y = rows == 1 ? low : low + (high - low) * float(row) / float(rows - 1);
            for (int i = 0; i <= 12; ++i) {
                const float t = float(i) / 12, from = row % 2 ? right : left,
                            to = row % 2 ? left : right;
                input->move_pointer(at(from + (to - from) * t, y));
                run(step_seconds);
            }
        }
        input->release_pointer();
        run(step_seconds);
    }

    // A player's way with a roller of `reach` (metres up the body): each band of one colour is
    // rubbed from `reach` inside where it meets another colour (from the end of the body where it
    // reaches one), so the roller stays off the other colours; a band too narrow for that is
    // rubbed along its middle, or at the end of the body. The band with the least room for it
    // is painted first, with the whole body, and the others over it. `pick` gives the bucket used
    // for the bucket a band asks for.
    void paint(const std::vector<Band>& bands, float reach, const std::function<int(int)>& pick) {
        const size_t last = bands.size() - 1;
        const auto room = [&](size_t i) {
            return bands[i].high - bands[i].low - reach * float((i > 0) + (i < last));
        };
        size_t tightest = 0;
        for (size_t i = 1; i <= last; ++i)
            if (room(i) < room(tightest)) tightest = i;
        const int base = bands[tightest].bucket;
        rub(pick(base), bands.front().low, bands.back().high);
        for (size_t i = 0; i <= last; ++i) {
            const Band& band = bands[i];
            if (band.bucket == base) continue;
            float low = i == 0 ? band.low : band.low + reach,
                  high = i == last ? band.high : band.high - reach;
            if (low > high)
                low = high = i == 0 ? band.low : i == last ? band.high : (band.low + band.high) / 2;
            rub(pick(band.bucket), low, high);
        }
    }
};

TEST_P(SpotPainting, EveryPatternAndLookIsPaintedToAMatchAndTheWrongColoursAreNot) {
    const ObjectType type = GetParam();
    // The first level of the cycle with a spot of this type in each pattern.
    std::map<Pattern, std::pair<int, std::string>> spots;
    start(1, 0);
    for (int position = 1; position <= 10; ++position)
        for (const HidingSpot* spot : object("Levels/Level" + std::to_string(position))
                                          .get_components_in_children<HidingSpot>(true))
            if (spot->objectType == type)
                spots.try_emplace(spot->pattern, position, spot->game_object().name());
    ASSERT_EQ(spots.size(), 2u) << "the cycle has this spot in both patterns";

    for (const auto& [pattern, where] : spots)
        for (int look = 0; look < 3; ++look) {
            const auto& [position, spot] = where;
            SCOPED_TRACE(spot + " of level " + std::to_string(position) + ", look " +
                         std::to_string(look));
            // Position 4 comes round again as a hide-and-seek level after the first cycle.
            start(position, position == 1 ? 0 : position == 4 ? 12 : position - 1, look);
            run(0.5f);
            press_on("Canvas/StartScreen/StartButtons/HideButton");
            if (position == 1) press_on("Canvas/TutorialVideo/Window/Close");
            walk_player_into("Levels/Level" + std::to_string(position) + "/" + spot);
            ASSERT_TRUE(PlayerMode::Instance->paintingMode);
            run(1.f);  // the painting camera settles

            const MaskModel masks = Mask::Instance->GetMasks(type, look);
            const bool two_colors = pattern == Pattern::DoubleColor;
            const std::vector<Band> bands = wanted_bands(
                two_colors ? *masks.doubleColorMask : *masks.singleColorMask, *masks.checkerMask);
            ASSERT_EQ(bands.size() > 1, two_colors)
                << "a double-colour pattern asks for two colours";
            // A player keeps the roller's edge off the other colour.
            const float radius = object("Tools/Painter").get_component<bi::PaintSphere>()->radius;
            const float reach =
                0.9f * radius / glm::length(glm::vec3(skin().transform().local_to_world()[1]));
            const auto right = [](int wanted) { return wanted; };
            const auto wrong = [&](int wanted) {
                if (!two_colors) return (wanted + 1) % buckets;
                return wanted == bands[0].bucket ? bands[1].bucket : bands[0].bucket;
            };
            const auto* meter =
                object("Canvas/InGame/PaintTools/MatchMeter").get_component<MatchMeter>();

            // The colours the other way round first, then the pattern over them.
            paint(bands, reach, wrong);
            run(0.3f);
            EXPECT_FALSE(meter->reading().hidden())
                << text("Canvas/InGame/PaintTools/MatchMeter/Label");
            paint(bands, reach, right);
            run(0.3f);
            EXPECT_TRUE(meter->reading().hidden())
                << text("Canvas/InGame/PaintTools/MatchMeter/Label");
            press_on("Canvas/InGame/DoneButton");
            EXPECT_EQ(PlayerMode::Instance->timesHidden, 1);
            run(0.6f);
            EXPECT_TRUE(player_hider().isHiding) << "exposed after done";
            EXPECT_EQ(errors(), "");
        }
}

INSTANTIATE_TEST_SUITE_P(EverySpot, SpotPainting,
                         ::testing::Values(ObjectType::Wall, ObjectType::Toilet, ObjectType::Car,
                                           ObjectType::Chair, ObjectType::Footrest, ObjectType::Bed,
                                           ObjectType::DiagonalWall),
                         [](const ::testing::TestParamInfo<ObjectType>& info) {
                             return std::string(
                                 bi::EnumNames<ObjectType>::names[size_t(info.param)]);
                         });

}  // namespace
