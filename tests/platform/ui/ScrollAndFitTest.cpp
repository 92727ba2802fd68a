/*
 * Drives a clipped, scrolling list with simulated pointer input, and checks a window that scales
 * itself to fit its parent. The list's drags go through the input system frame by frame and move
 * the scroll offset, which decides where the rows stand and so which of them can be seen, hit and
 * clicked. Offsets grow as the rows move up, from 0 to the content's height less the viewport's.
 * The window test steps a frame after each change of screen size before it reads the scale.
 */
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShrinkToFit.h"
#include "platform/ui/VerticalLayout.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

// A 400-unit viewport at the canvas's centre (540, 960) over five 200-unit rows: 600 units to
// scroll. Row 0 holds a button.
class ScrollList : public UiTest {
protected:
    ScrollList() {
        GameObject& viewport = ui_object("Viewport", &root);
        box(viewport, {540, 960}, {400, 400});
        viewport.add_component<Image>().color = {0, 0, 0, 0};
        GameObject& list = ui_object("List", &viewport);
        auto& content = list.add_component<RectTransform>();
        // Pinned by its top edge to the viewport's, so the list extends downwards. Its height
        // starts at 0, and fit_height makes it 5 * 200 = 1000 units, 600 more than the viewport
        // shows.
        content.anchor_min = content.anchor_max = content.pivot = {0.5f, 1};
        content.size_delta = {400, 0};
        list.add_component<VerticalLayout>().fit_height = true;
        for (int i = 0; i < 5; ++i) rows.push_back(&image("Row", list, {0, 0}, {400, 200}));
        rows[0]->game_object().add_component<Button>().on_click.add(this, 0, [this] { ++clicks; });
        scroll = &viewport.add_component<ScrollRect>();
        scroll->content = &content;
        step();
    }
    // Press, move and release each get a frame of their own, so the move is seen while the pointer
    // is held. Distances are canvas units, and a negative up_units drags downwards.
    void drag(glm::vec2 from, float up_units) {
        input.press_pointer(pixels(from));
        step();
        input.move_pointer(pixels(from + glm::vec2(0, up_units)));
        step();
        input.release_pointer();
        step();
    }

    std::vector<Image*> rows;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollList, ADragMovesTheRowsWithinTheirEnds) {
    EXPECT_FLOAT_EQ(scroll->max_offset(), 600);
    drag({540, 900}, 250);
    EXPECT_FLOAT_EQ(scroll->offset(), 250) << "the rows follow the pointer";
    EXPECT_FLOAT_EQ(rows[1]->screen_rect().max.y, pixels({0, 1160 - 200 + 250}).y);
    // Unbounded, this would reach 250 + 1000 = 1250.
    drag({540, 900}, 1000);
    EXPECT_FLOAT_EQ(scroll->offset(), 600) << "the last row's bottom stops at the viewport's";
    drag({540, 1100}, -2000);
    EXPECT_FLOAT_EQ(scroll->offset(), 0) << "the first row's top stops at the viewport's";

    // A window over the list keeps the pointer: no scrolling under it.
    image("Window", root, {540, 960}, {1080, 1920});
    drag({540, 900}, 250);
    EXPECT_FLOAT_EQ(scroll->offset(), 0);
}

TEST_F(ScrollList, RowsOutOfViewAreClippedWhenDrawnAndHit) {
    // Row 0 fills the viewport's top half; row 3 lies wholly below it.
    const Rect viewport = scroll->game_object().get_component<RectTransform>()->screen_rect();
    for (const UiDrawItem& item : canvas.draw_list()) {
        if (item.graphic->game_object().name() != "Row") continue;
        EXPECT_TRUE(item.clipped);
        EXPECT_EQ(item.clip, viewport);
    }
    EXPECT_TRUE(ScrollRect::visible_rect_of(rows[3]->game_object()).empty());
    EXPECT_EQ(ui.raycast(rows[3]->screen_rect().center()), nullptr) << "clipped away";
    EXPECT_EQ(ui.raycast(rows[1]->screen_rect().center()), rows[1]);

    press_and_release({540, 1060}, {540, 1060});
    EXPECT_EQ(clicks, 1) << "a tap on a row in view reaches its button";
    drag({540, 1060}, 100);
    EXPECT_EQ(clicks, 1) << "a drag that starts on the button scrolls and does not click it";
    // At 600 row 3 covers units 960 to 1160, where row 0 stood at first, so the same tap at 1060
    // now lands on a row without a button.
    scroll->set_offset(600);
    step();
    press_and_release({540, 1060}, {540, 1060});
    EXPECT_EQ(clicks, 1) << "scrolled out of view, it takes no tap";
}

TEST_F(UiTest, ShrinkToFitKeepsAWindowInsideItsParentOnAnyScreenShape) {
    // 1000x1500 units, 67.5 above the centre as the game's windows stand, 20 units of margin.
    GameObject& window = ui_object("Window", &root);
    auto& rect = window.add_component<RectTransform>();
    rect.size_delta = {1000, 1500};
    rect.anchored_position = {0, 67.5f};
    window.add_component<ShrinkToFit>().margin = 20;
    step();
    EXPECT_FLOAT_EQ(window.transform().local_scale().x, 1) << "it fits a portrait screen";

    // 1280x720 pixels: the canvas is 1920x1080 units at 2/3 pixel each.
    ui.set_screen_size({1280, 720});
    step();
    // The window's centre is 67.5 units above the canvas's, so the top is the tightest side: 452.5
    // units of room for a half height of 750, a scale of about 0.603.
    const float scale = (540 - 67.5f - 20) / 750;
    EXPECT_FLOAT_EQ(window.transform().local_scale().x, scale);
    EXPECT_FLOAT_EQ(window.transform().local_scale().y, scale);
    const Rect r = rect.screen_rect();
    EXPECT_NEAR(r.max.y, 720 - 20 * 2 / 3.f, 1e-3) << "its top a margin below the screen's";
    EXPECT_NEAR(r.center().y, (540 + 67.5f) * 2 / 3.f, 1e-3) << "about its pivot";

    // The fit has to start from the window's full size each time; one that only shrank the current
    // scale would stay at 0.603.
    ui.set_screen_size({540, 960});
    step();
    EXPECT_FLOAT_EQ(window.transform().local_scale().x, 1) << "turned back, full size again";
}

}  // namespace
}  // namespace bi::test
