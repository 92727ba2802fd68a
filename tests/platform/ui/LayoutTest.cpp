/*
 * Checks where rectangles end up in screen pixels once anchors, pivots, offsets, local scales and
 * the canvas scale have been applied. A table of single elements under the canvas comes first,
 * then nested elements, the rule that picks the canvas scale, a change of screen size, and the
 * estimated width of text. Layout values are set in canvas units and rectangles are read in
 * pixels, so on the fixture's 540x960 screen an expected number is half its unit value. Y grows
 * upwards from the bottom-left corner.
 */
#include <cmath>

#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

// The size in units is the anchors' span of the 1080x1920 parent plus size_delta, and
// anchored_position moves the pivot away from the anchors. BottomLeftCorner spans nothing, so it
// is 200x100 units from (20, 40) to (220, 140), which is (10, 20) to (110, 70) in pixels.
struct LayoutCase {
    const char* name;
    glm::vec2 anchor_min, anchor_max, pivot, size_delta, anchored_position;
    glm::vec3 local_scale;
    Rect expected;  // pixels on the 540x960 screen, one unit = half a pixel
};

class Layout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, RectUnderTheScaledCanvas) {
    const LayoutCase& c = GetParam();
    GameObject& o = ui_object("Element", &root);
    auto& r = o.add_component<RectTransform>();
    r.anchor_min = c.anchor_min;
    r.anchor_max = c.anchor_max;
    r.pivot = c.pivot;
    r.size_delta = c.size_delta;
    r.anchored_position = c.anchored_position;
    // The scale grows the rectangle about its pivot and leaves size_delta alone. In
    // ScaledAboutPivot the pivot stands at the screen's centre and 100x100 units become 200x300,
    // so the pixels run from (270, 480) to (370, 630).
    o.transform().set_local_scale(c.local_scale);
    const Rect rect = r.screen_rect();
    EXPECT_FLOAT_EQ(rect.min.x, c.expected.min.x);
    EXPECT_FLOAT_EQ(rect.min.y, c.expected.min.y);
    EXPECT_FLOAT_EQ(rect.max.x, c.expected.max.x);
    EXPECT_FLOAT_EQ(rect.max.y, c.expected.max.y);
}

// With stretched anchors a negative size_delta is the total margin: StretchWithMargins is 1080 -
// 40 = 1040 units wide, with 20 free on each side because its pivot is central.
// StretchOffCentreMargins has the same size but a bottom-left pivot, so its offset of (40, 80)
// puts the whole margin on the left and below. The case names become part of the test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Anchors, Layout,
                         ::testing::Values(LayoutCase{"BottomLeftCorner",
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {200, 100},
                                                      {20, 40},
                                                      {1, 1, 1},
                                                      {{10, 20}, {110, 70}}},
                                           LayoutCase{"TopRightCorner",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {200, 100},
                                                      {-20, -40},
                                                      {1, 1, 1},
                                                      {{430, 890}, {530, 940}}},
                                           LayoutCase{"Centre",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {100, 100},
                                                      {0, 0},
                                                      {1, 1, 1},
                                                      {{245, 455}, {295, 505}}},
                                           LayoutCase{"PivotAtBottomRight",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {1, 0},
                                                      {100, 100},
                                                      {0, 0},
                                                      {1, 1, 1},
                                                      {{220, 480}, {270, 530}}},
                                           LayoutCase{"StretchWithMargins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {-40, -80},
                                                      {0, 0},
                                                      {1, 1, 1},
                                                      {{10, 20}, {530, 940}}},
                                           LayoutCase{"StretchOffCentreMargins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0, 0},
                                                      {-40, -80},
                                                      {40, 80},
                                                      {1, 1, 1},
                                                      {{20, 40}, {540, 960}}},
                                           LayoutCase{"TopBand",
                                                      {0, 1},
                                                      {1, 1},
                                                      {.5f, 1},
                                                      {0, 200},
                                                      {0, 0},
                                                      {1, 1, 1},
                                                      {{0, 860}, {540, 960}}},
                                           LayoutCase{"ScaledAboutPivot",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {100, 100},
                                                      {0, 0},
                                                      {2, 3, 1},
                                                      {{270, 480}, {370, 630}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ChildrenLayOutInsideTheirParentsRect) {
    // A panel with 100-unit margins; a button pinned in its top-right corner; a label filling
    // the button. A scaled panel scales what is inside it.
    GameObject& panel = ui_object("Panel", &root);
    auto& p = panel.add_component<RectTransform>();
    p.anchor_min = {0, 0};
    p.anchor_max = {1, 1};
    // Taken from 1080x1920 units this leaves a panel of 880x1720, from (100, 100) to (980, 1820).
    p.size_delta = {-200, -200};
    GameObject& button = ui_object("Button", &panel);
    auto& b = button.add_component<RectTransform>();
    // Anchors and pivot share the corner, so the offset below is the gap between the two top-right
    // corners: the button's is at (980 - 20, 1820 - 20) = (960, 1800) units, or (480, 900) pixels.
    b.anchor_min = b.anchor_max = b.pivot = {1, 1};
    b.size_delta = {300, 100};
    b.anchored_position = {-20, -20};
    GameObject& label = ui_object("Label", &button);
    auto& l = label.add_component<RectTransform>();
    l.anchor_min = {0, 0};
    l.anchor_max = {1, 1};
    l.size_delta = {0, 0};

    EXPECT_EQ(p.screen_rect(), (Rect{{50, 50}, {490, 910}}));
    EXPECT_EQ(b.screen_rect(), (Rect{{330, 850}, {480, 900}}));
    EXPECT_EQ(l.screen_rect(), b.screen_rect());

    // The panel shrinks about its centre to 440x860 units, with its top-right corner at (760,
    // 1390). The button's gap halves to 10 units and its size to 150x50, so its corner is at (750,
    // 1380) units, or (375, 690) pixels. No frame is stepped first: screen_rect has to answer from
    // the current values.
    panel.transform().set_local_scale({0.5f, 0.5f, 1});
    EXPECT_EQ(p.screen_rect(), (Rect{{160, 265}, {380, 695}}));
    EXPECT_EQ(b.screen_rect(), (Rect{{300, 665}, {375, 690}}))
        << "offsets and sizes below shrink too";
}

// A match of 0 takes the width ratio, 1 the height ratio, and values between blend their
// logarithms. For the square screen the ratios are 1 and 1080 / 1920 = 0.5625; a plain average
// would give 0.78125, not 0.75.
TEST(CanvasScale, MeetsOtherAspectRatiosHalfway) {
    const glm::vec2 reference{1080, 1920};
    struct Case {
        glm::vec2 screen;
        float match, expected;
    } cases[] = {
        {{540, 960}, 0.5f, 0.5f},                                // same aspect: any match
        {{2160, 3840}, 0.f, 2.f},     {{1080, 1080}, 0.f, 1.f},  // square screen, fit width
        {{1080, 1080}, 1.f, 0.5625f},                            // fit height
        {{1080, 1080}, 0.5f, 0.75f},  // halfway in log space: sqrt(1 * 0.5625)
        {{0, 960}, 0.5f, 1.f},        // a screen without size does not scale
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Canvas::scale_for(c.screen, reference, c.match), c.expected)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiTest, TheWindowsScreenSizeRescalesTheTree) {
    Image& img = image("Box", root, {540, 960}, {200, 200});
    EXPECT_EQ(img.screen_rect(), (Rect{{220, 430}, {320, 530}}));
    ui.set_screen_size({1080, 1920});
    EXPECT_FLOAT_EQ(canvas.scale_factor(), 1.f);
    EXPECT_EQ(img.screen_rect(), (Rect{{440, 860}, {640, 1060}}));

    // A size with a zero side is refused as a whole: the last good size stays, height included,
    // and the log says so.
    ui.set_screen_size({0, 1920});
    EXPECT_EQ(ui.screen_size(), glm::vec2(1080, 1920));
    EXPECT_TRUE(engine.log().contains("ignored screen size"));
}

TEST(TextWidth, GrowsWithTextFontSizeAndBold) {
    Engine engine{{.echo_log = false}};
    install_ui(engine);
    auto& text = engine.scene().create("Label").add_component<Text>();
    text.font_size = 40;
    text.text = "Play";
    const float play = text.estimated_width();
    // Only a range is asked of the estimate: four letters must come out wider than one font size
    // and narrower than four.
    EXPECT_GT(play, 40.f);
    EXPECT_LT(play, 4 * 40.f);
    text.text = "Play again";
    EXPECT_GT(text.estimated_width(), 2 * play);
    text.text = "Play\nagain";
    EXPECT_LT(text.estimated_width(), 2 * play) << "the widest line counts";
    // Three code points in five bytes of UTF-8. Each counts as much as an average letter of
    // "Play", hence 3/4 of its width; counting bytes would give 5/4.
    text.text = "Ünö";  // code points, not bytes
    EXPECT_FLOAT_EQ(text.estimated_width(), 3 * play / 4);
    text.bold = true;
    EXPECT_GT(text.estimated_width(), 3 * play / 4);
}

}  // namespace
}  // namespace bi::test
