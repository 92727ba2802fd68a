/*
 * Checks the tools a hiding player paints with: the bucket that hands its colour to other objects,
 * and the spray can that follows the pointer and sprays while it is held. Each test builds a scene
 * through the fixture, feeds pointer input, steps the engine, and then reads back colours,
 * positions, skin pixels or the state of the sound. The spray test depends on its order, because
 * each phase starts from the pointer state, the painting mode and the red pixel count left by the
 * one before.
 */
#include "HidingFixture.h"

#include <nlohmann/json.hpp>
#include "game/economy/AudioManager.h"
#include "game/hiding/ColorChanger.h"
#include "game/hiding/PointSprayCanToMouse.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintSphere.h"

namespace hiding::test {
namespace {

struct PaintToolsTest : HidingTest {};

TEST_F(PaintToolsTest, ABucketGivesItsColourToTheBucketTheRollersAndBothBrushes) {
    const bi::Color orange{1, 0.5f, 0, 1}, teal{0, 0.5f, 0.5f, 1};
    ColorChanger* bucket = nullptr;
    bi::Image* images[3] = {};
    bi::PaintSphere* sphere = nullptr;
    bi::PaintDecal* decal = nullptr;
    build([&] {
        bi::GameObject& o = object("Bucket");
        // Image 0 becomes the bucket's own image, while 1 and 2 go into the roller list below.
        // Recording all three lets one loop check them together.
        for (int i = 0; i < 3; ++i)
            images[i] = &object("Image" + std::to_string(i)).add_component<bi::Image>();
        sphere = &object("Roller").add_component<bi::PaintSphere>();
        decal = &object("Spray").add_component<bi::PaintDecal>();
        bucket = &o.add_component<ColorChanger>();
        bucket->color = orange;
        set_ref(*bucket, "bucket", images[0]->game_object());
        set_field(*bucket, "roller", bi::Json::array({"a", "b"}),
                  {&images[1]->game_object(), &images[2]->game_object()});
        set_ref(*bucket, "paintSphere", sphere->game_object());
        set_ref(*bucket, "paintDecal", decal->game_object());
    });
    const auto all = [&](const bi::Color& c) {
        for (bi::Image* image : images) EXPECT_EQ(image->color, c);
        EXPECT_EQ(sphere->color, c);
        EXPECT_EQ(decal->color, c);
    };
    all(orange);  // when created
    // Teal shares only its green of 0.5 and its alpha with orange, so a target that kept the old
    // colour fails on red and blue.
    bucket->color = teal;
    bucket->ChangeColor();
    all(teal);
}

TEST_F(PaintToolsTest, TheSprayCanStaysUnderThePointerAtItsDepth) {
    build_level();
    bi::GameObject& can = object("SprayCan");
    can.add_component<PointSprayCanToMouse>();
    const glm::vec2 point{100, 700};
    input.press_pointer(point);
    step(2);
    // Projecting the can back to the screen tests the placement as a round trip: x and y must
    // return to the pressed pixel, and z is the distance in front of the camera.
    const glm::vec3 on_screen = camera->world_to_screen_point(can.transform().position());
    EXPECT_NEAR(on_screen.x, point.x, 1e-2f);
    EXPECT_NEAR(on_screen.y, point.y, 1e-2f);
    EXPECT_NEAR(on_screen.z, PointSprayCanToMouse::depth, 1e-4f);
}

TEST_F(PaintToolsTest, TheSprayCanSpraysWhereThePointerIsHeldWithTheSpraySound) {
    bi::install_audio(engine);
    const bi::Color red{1, 0, 0, 1};
    HidingSpot* spot = nullptr;
    PointSprayCanToMouse* can = nullptr;
    bi::AudioSource* sound = nullptr;
    build_level([&] {
        spot = &make_spot("Spot", {0, 0, 10});
        bi::GameObject& audio = object("Audio");
        sound = &audio.add_component<bi::AudioSource>();
        // The clip holds 2205 samples at 22050 per second, which is 0.1 s. Looping keeps it
        // playing for as long as the spray lasts, and play_on_awake is off so that silence before
        // the first press means something.
        sound->clip =
            std::make_shared<bi::AudioClip>("hiss", 1, 22050, std::vector<int16_t>(2205, 100));
        sound->loop = true;
        sound->play_on_awake = false;
        audio.add_component<AudioManager>();
        bi::GameObject& o = object("SprayCan");
        can = &o.add_component<PointSprayCanToMouse>();
        auto& decal = o.add_component<bi::PaintDecal>();
        decal.color = red;
        decal.radius = 0.3f;
        decal.hardness = 1;
        decal.depth = 2;
    });
    // Grey does not match the level's colours, so entering the spot leads to painting mode instead
    // of an immediate hide. It also leaves no pure red pixel, so the count below starts at 0.
    paint_all({0.5f, 0.5f, 0.5f, 1});
    hold_stick();
    place_player(spot->transform().position());
    release_stick();
    run(0.5);  // the pose settles
    ASSERT_TRUE(mode->paintingMode);
    // The skin is one square facing the camera, which looks at it from the spray can's depth.
    bi::GameObject& skin = hider->currentRend->game_object();
    skin.get_component<bi::MeshFilter>()->mesh = bi::Mesh::quad(1, 1);
    const glm::vec3 body = skin.transform().position();
    // The quad's visible side looks along its local negative z, and the skin's rotation turns that
    // into a world direction. Placing the camera along it and looking back puts the skin's centre
    // exactly at the can's depth.
    const glm::vec3 facing = skin.transform().rotation() * glm::vec3(0, 0, -1);
    camera->transform().set_position(body + facing * PointSprayCanToMouse::depth);
    camera->transform().set_rotation(bi::look_rotation(-facing));
    const glm::vec2 at = glm::vec2(camera->world_to_screen_point(body));
    // Counts the pixels that are fully red. The data has four bytes per pixel, hence the stride,
    // and each true comparison adds 1. Pixels only partly blended towards red are left out.
    const auto sprayed = [&] {
        int n = 0;
        const auto& px = paint().rgba();
        for (size_t i = 0; i < px.size(); i += 4)
            n += px[i] == 255 && px[i + 1] == 0 && px[i + 2] == 0;
        return n;
    };

    input.move_pointer(at);
    step(2);
    EXPECT_EQ(sprayed(), 0) << "the pointer is up";
    EXPECT_FALSE(sound->is_playing());

    input.press_pointer(at);
    step(2);
    const int first = sprayed();
    EXPECT_GT(first, 0);
    EXPECT_TRUE(can->spraying());
    EXPECT_TRUE(sound->is_playing());

    input.release_pointer();
    step();
    EXPECT_FALSE(sound->is_playing()) << "the sound stops with the spray";

    mode->TurnOffPaintingMode(false);
    // The pointer is moved 20 pixels because spraying the same place again could leave the count
    // unchanged and hide a spray that should not happen.
    input.press_pointer(at + glm::vec2(0, 20));
    step(2);
    EXPECT_EQ(sprayed(), first) << "no spraying once painting is done";
    EXPECT_FALSE(sound->is_playing());
    input.release_pointer();
    mode->TurnOnPaintingMode(false);
    input.press_pointer(at);
    step();
    ASSERT_TRUE(sound->is_playing());
    // The pointer is still held here, so the sound can only stop because the can was deactivated,
    // not because of a release.
    can->game_object().set_active(false);
    EXPECT_FALSE(sound->is_playing()) << "putting the can away stops the sound";
}

}  // namespace
}  // namespace hiding::test
