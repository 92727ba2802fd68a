// Edge-of-screen indicators keep clear of the shown keep-out rectangles: moved in along their
// line from the screen's centre, past one rectangle and on past the next it lands in.

#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/ui/IndicatorKeepOut.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

constexpr float clearance = 40;

class IndicatorKeepOutTest : public UiTest {
protected:
    GameObject& keep_out(std::string name, glm::vec2 center, glm::vec2 size) {
        GameObject& o = ui_object(std::move(name), &root);
        box(o, center, size);
        o.add_component<IndicatorKeepOut>();
        return o;
    }
    glm::vec2 kept_clear(glm::vec2 edge, bool off_screen = true) {
        ScreenIndicator indicator;
        indicator.off_screen = off_screen;
        indicator.edge_position = edge;
        return ui.keep_clear(indicator, clearance).edge_position;
    }
};

TEST_F(IndicatorKeepOutTest, MovesInAlongItsLineUntilClearOfEveryShownRectangle) {
    // A column at the right edge, pixels x 460..540 and y 255..705, and a button left of its
    // middle, pixels x 380..440 and y 460..500.
    keep_out("Column", {1000, 960}, {160, 900});
    GameObject& button = keep_out("Button", {820, 960}, {120, 80});
    step();
    struct Case {
        const char* name;
        glm::vec2 edge, expected;
    };
    const Case cases[] = {
        {"up and right, beside the column", {520, 680}, {420, 600}},
        {"right, above the column", {520, 900}, {520, 900}},
        {"left, nothing there", {20, 480}, {20, 480}},
        {"right, past the column into the button and past it", {520, 480}, {340, 480}},
    };
    for (const Case& c : cases) {
        const glm::vec2 at = kept_clear(c.edge);
        EXPECT_NEAR(at.x, c.expected.x, 0.1f) << c.name;
        EXPECT_NEAR(at.y, c.expected.y, 0.1f) << c.name;
    }
    EXPECT_EQ(kept_clear({520, 480}, false), glm::vec2(520, 480)) << "on screen it stays";

    button.set_active(false);
    EXPECT_NEAR(kept_clear({520, 480}).x, 420, 0.1f) << "a hidden rectangle is not avoided";

    keep_out("Panel", {700, 960}, {500, 200});
    EXPECT_EQ(kept_clear({520, 480}), glm::vec2(520, 480)) << "covered up to the centre: left";
}

}  // namespace
}  // namespace bi::test
