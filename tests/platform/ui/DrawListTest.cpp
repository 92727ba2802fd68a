/*
 * Checks what a canvas gives out to be drawn and which element the pointer hits. The draw list
 * follows the object tree, parents before children and siblings in order, and its items carry a
 * screen rectangle, a scale and the product of the group alphas above them. A pointer hit goes to
 * the topmost element under the point that accepts it. The tests change a property and ask again
 * at once, without running a frame, so both answers have to reflect the current state of the tree.
 */
#include <gmock/gmock.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

std::vector<std::string> names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.graphic->game_object().name());
    return out;
}

TEST_F(UiTest, DrawOrderFollowsTheHierarchyAndSkipsWhatIsNotLive) {
    Image& back = image("Back", root, {540, 960}, {1080, 1920});
    Image& panel = image("Panel", root, {540, 960}, {600, 600});
    image("PanelIcon", panel.game_object(), {100, 100}, {50, 50});
    GameObject& label = ui_object("PanelLabel", &panel.game_object());
    label.add_component<Text>();
    image("Front", root, {540, 960}, {100, 100});
    image("Hidden", root, {0, 0}, {10, 10}).game_object().set_active(false);
    image("Disabled", root, {0, 0}, {10, 10}).set_enabled(false);
    Image& scaled_away = image("ScaledAway", root, {0, 0}, {10, 10});
    // A scale of zero in x and y leaves no area to draw, which takes the element and its child
    // label off the list.
    scaled_away.game_object().transform().set_local_scale({0, 0, 1});
    ui_object("ScaledAwayLabel", &scaled_away.game_object()).add_component<Text>().text = "gone";
    // A canvas of its own inside this tree is not part of this canvas's list.
    GameObject& popup = ui_object("Popup", &root);
    popup.add_component<Canvas>().sort_order = 1;
    image("PopupImage", popup, {0, 0}, {10, 10});

    const auto items = canvas.draw_list();
    EXPECT_THAT(names(items),
                ::testing::ElementsAre("Back", "Panel", "PanelIcon", "PanelLabel", "Front"));
    EXPECT_EQ(items[0].image, &back);
    EXPECT_EQ(items[0].text, nullptr);
    EXPECT_EQ(items[3].image, nullptr);
    EXPECT_NE(items[3].text, nullptr);
    EXPECT_EQ(items[1].rect, panel.screen_rect());
    EXPECT_EQ(items[1].scale, glm::vec2(0.5f));

    panel.game_object().set_active(false);
    EXPECT_THAT(names(canvas.draw_list()), ::testing::ElementsAre("Back", "Front"));

    ASSERT_EQ(ui.canvases().size(), 2u);
    EXPECT_EQ(ui.canvases()[0], &canvas) << "bottom first, by sort order";
    EXPECT_THAT(names(ui.canvases()[1]->draw_list()), ::testing::ElementsAre("PopupImage"));
    canvas.sort_order = 2;
    EXPECT_EQ(ui.canvases()[1], &canvas);
    // Only the canvas component is switched off, not its object, so the popup nested under it
    // keeps its own canvas in the list.
    canvas.set_enabled(false);
    EXPECT_THAT(ui.canvases(), ::testing::ElementsAre(popup.get_component<Canvas>()));
    EXPECT_TRUE(canvas.draw_list().empty());
}

TEST_F(UiTest, GroupAlphasMultiplyDownTheTree) {
    GameObject& outer = ui_object("Outer", &root);
    auto& outer_group = outer.add_component<CanvasGroup>();
    outer_group.alpha = 0.5f;
    GameObject& inner = ui_object("Inner", &outer);
    inner.add_component<CanvasGroup>().alpha = 0.4f;
    Image& deep = image("Deep", inner, {0, 0}, {10, 10});
    deep.color = {1, 0.5f, 0, 0.5f};
    image("Shallow", outer, {0, 0}, {10, 10});
    image("Outside", root, {0, 0}, {10, 10});

    auto alpha_of = [&](const std::string& name) {
        for (const auto& item : canvas.draw_list())
            if (item.graphic->game_object().name() == name) return item.alpha;
        return -1.f;
    };
    // 0.5 from Outer times 0.4 from Inner. The element's own colour alpha of 0.5 is not part of
    // item.alpha; it comes in through color.a, where 0.5 * 0.2 = 0.1.
    EXPECT_FLOAT_EQ(alpha_of("Deep"), 0.2f);
    EXPECT_FLOAT_EQ(alpha_of("Shallow"), 0.5f);
    EXPECT_FLOAT_EQ(alpha_of("Outside"), 1.f);
    const UiDrawItem deep_item = canvas.draw_list()[0];
    EXPECT_FLOAT_EQ(deep_item.color.a, 0.1f)
        << "the colour carries the element's alpha times the groups'";
    EXPECT_FLOAT_EQ(deep_item.color.g, 0.5f);

    outer_group.set_enabled(false);
    EXPECT_FLOAT_EQ(alpha_of("Deep"), 0.4f) << "a disabled group does nothing";
    outer_group.set_enabled(true);
    outer_group.alpha = 3;
    EXPECT_FLOAT_EQ(alpha_of("Shallow"), 1.f) << "alpha reads within 0..1";
}

class Raycast : public UiTest {
protected:
    // Three overlapping squares: Bottom under Middle under Top, all around (300, 300).
    Image& bottom = image("Bottom", root, {300, 300}, {400, 400});
    // Members are initialised in the order they are declared: Middle becomes a later sibling of
    // Bottom and so lies above it, and it exists by the time Top takes it as parent. Top's (100,
    // 100) is the centre of Middle's 200-unit square, which puts it at (300, 300) too.
    Image& middle = image("Middle", root, {300, 300}, {200, 200});
    Image& top = image("Top", middle.game_object(), {100, 100}, {100, 100});
    const glm::vec2 centre = pixels({300, 300});

    std::string hit(glm::vec2 point) const {
        const Graphic* g = ui.raycast(point);
        return g ? g->game_object().name() : "nothing";
    }
};

TEST_F(Raycast, FindsTheTopmostTargetUnderThePoint) {
    EXPECT_EQ(hit(centre), "Top");
    // Middle covers 200 to 400 units on each axis and Top 250 to 350, so 220 misses Top, and 120
    // lies inside Bottom's 100 to 500 alone.
    EXPECT_EQ(hit(pixels({220, 220})), "Middle");
    EXPECT_EQ(hit(pixels({120, 120})), "Bottom");
    EXPECT_EQ(hit(pixels({600, 600})), "nothing");
    EXPECT_TRUE(ui.is_pointer_over_ui(centre));
    EXPECT_FALSE(ui.is_pointer_over_ui(pixels({600, 600})));

    top.raycast_target = false;
    EXPECT_EQ(hit(centre), "Middle");
    // Top is still not a target from the step above, so with Middle off the interface layer Bottom
    // is next.
    middle.game_object().set_layer(0);
    EXPECT_EQ(hit(centre), "Bottom") << "only the interface layer is hit";
}

TEST_F(Raycast, SkipsInactiveObjectsAndDisabledElements) {
    top.set_enabled(false);
    EXPECT_EQ(hit(centre), "Middle");
    middle.game_object().set_active(false);
    EXPECT_EQ(hit(centre), "Bottom");
    root.set_active(false);
    EXPECT_EQ(hit(centre), "nothing");
}

TEST_F(Raycast, GroupsThatDoNotBlockLetThePointerThrough) {
    auto& group = middle.game_object().add_component<CanvasGroup>();
    group.blocks_raycasts = false;
    EXPECT_EQ(hit(centre), "Bottom") << "the group covers Middle and its child Top";
    group.blocks_raycasts = true;
    group.interactable = false;
    EXPECT_EQ(hit(centre), "Top") << "a group that is not interactable still catches the pointer";
}

TEST_F(Raycast, HigherSortOrderCanvasIsOnTop) {
    GameObject& overlay = ui_object("Overlay", nullptr);
    auto& overlay_canvas = overlay.add_component<Canvas>();
    image("Cover", overlay, {300, 300}, {50, 50});
    EXPECT_EQ(hit(centre), "Cover") << "same sort order: the canvas enabled later is on top";
    // Sort order outranks the order of enabling: -1 puts the overlay under the main canvas.
    overlay_canvas.sort_order = -1;
    EXPECT_EQ(hit(centre), "Top");
}

}  // namespace
}  // namespace bi::test
