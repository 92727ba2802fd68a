#include "HidingFixture.h"
#include "game/hiding/ColorChanger.h"
#include "game/hiding/PointSprayCanToMouse.h"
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
    const glm::vec3 on_screen = camera->world_to_screen_point(can.transform().position());
    EXPECT_NEAR(on_screen.x, point.x, 1e-2f);
    EXPECT_NEAR(on_screen.y, point.y, 1e-2f);
    EXPECT_NEAR(on_screen.z, PointSprayCanToMouse::depth, 1e-4f);
}

}  // namespace
}  // namespace hiding::test
