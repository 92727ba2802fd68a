// A rectangle with a landscape placement takes it while the screen is wider than tall, back in
// portrait the scene's own, and a rectangle shown in a landscape window is drawn in place at once.

#include "platform/ui/LandscapeRect.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

class LandscapeRectTest : public UiTest {
protected:
    GameObject& board = ui_object("Board", &root);
    void make_board() {
        box(board, {540, 300}, {780, 310});
        auto& landscape = board.add_component<LandscapeRect>();
        landscape.anchored_position = {500, 0};
        landscape.size_delta = {780, 310};
        landscape.scale = {0.5f, 0.5f};
    }
    Rect placed() const { return RectTransform::placement_of(board).rect; }
};

TEST_F(LandscapeRectTest, FollowsTheScreensShapeBothWays) {
    make_board();
    step();
    const Rect portrait = placed();
    EXPECT_EQ(portrait.center(), glm::vec2(270, 150));

    ui.set_screen_size({1280, 720});  // a canvas of 1920 x 1080 units at this reference
    step();
    const Rect landscape = placed();
    EXPECT_NEAR(landscape.center().x, (960 + 500) / 1.5f, 0.01f);
    EXPECT_NEAR(landscape.size().x, 780 * 0.5f / 1.5f, 0.01f) << "drawn at its landscape scale";

    ui.set_screen_size({540, 960});
    step();
    EXPECT_EQ(placed(), portrait);
}

TEST_F(LandscapeRectTest, ShownInALandscapeWindowItIsInPlaceBeforeItIsDrawn) {
    board.set_active(false);
    make_board();
    ui.set_screen_size({1280, 720});
    step();
    board.set_active(true);
    EXPECT_NEAR(placed().center().x, (960 + 500) / 1.5f, 0.01f);
}

}  // namespace
}  // namespace bi::test
