/*
 * Checks how a world point becomes an indicator on the inset edge of the screen, and which targets
 * the world's query returns. The first test hands points straight to locate, most of them built
 * back from screen positions through the same camera. The second goes through components on
 * objects and the RenderWorld query, so it also covers enabling and disabling.
 */
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "tests/platform/render/RenderFixture.h"

namespace bi {
namespace {

constexpr float margin = 20;

struct IndicatorCase {
    const char* name;
    glm::vec3 world;  // for a camera at the origin looking along +z on a 540x960 screen
    bool off_screen;
    glm::vec2 edge;
    float angle;
};

TEST_F(RenderFixture, IndicatorsClampToTheInsetScreenEdgeAlongTheLineFromTheCentre) {
    Camera& camera = object("Camera").add_component<Camera>();
    auto at_screen = [&](float x, float y) { return camera.screen_to_world_point({x, y, 10}); };
    // Inside the margin the half-size is 250 by 460, and the case lies 540 left of and 960 above
    // the centre. The left edge is met at 250 / 540 = 0.463 of the way, the top at 460 / 960 =
    // 0.479, so the smaller scale wins and y is 480 + 960 * 0.463 = 924.4.
    const float corner_scale = (270 - margin) / 540;  // the left side is met before the top
    const IndicatorCase cases[] = {
        {"on screen", at_screen(300, 500), false, {300, 500}, 33.69f},
        {"right", at_screen(1000, 480), true, {540 - margin, 480}, 0},
        {"below", at_screen(270, -500), true, {270, margin}, -90},
        {"up and left", at_screen(-270, 1440), true, {margin, 480 + 960 * corner_scale}, 119.36f},
        {"behind, to the right", {5, 0, -10}, true, {540 - margin, 480}, 0},
        {"straight behind", {0, 0, -10}, true, {270, margin}, -90},
    };
    for (const IndicatorCase& c : cases) {
        const ScreenIndicator indicator = OffScreenIndicatorTarget::locate(camera, c.world, margin);
        EXPECT_EQ(indicator.off_screen, c.off_screen) << c.name;
        EXPECT_NEAR(indicator.edge_position.x, c.edge.x, 0.05f) << c.name;
        EXPECT_NEAR(indicator.edge_position.y, c.edge.y, 0.05f) << c.name;
        EXPECT_NEAR(indicator.angle_degrees, c.angle, 0.01f) << c.name;
    }

    camera.orthographic = true;
    const ScreenIndicator behind = OffScreenIndicatorTarget::locate(camera, {1, 0, -10}, margin);
    EXPECT_TRUE(behind.off_screen);
    EXPECT_GT(behind.screen_position.x, 270) << "an orthographic view does not mirror";
}

TEST_F(RenderFixture, TheIndicatorQueryListsLiveTargetsOnly) {
    Camera& camera = object("Camera").add_component<Camera>();
    GameObject& seeker = object("Seeker", {0, 0, 10});
    GameObject& bot = object("Bot", {-50, 0, 10});
    auto& seeker_target = seeker.add_component<OffScreenIndicatorTarget>();
    auto& bot_target = bot.add_component<OffScreenIndicatorTarget>();
    bot_target.color = colors::red;
    seeker_target.set_enabled(false);

    const std::vector<ScreenIndicator> shown = world().indicators(camera, margin);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].target, &bot_target);
    EXPECT_TRUE(shown[0].off_screen);
    EXPECT_NEAR(shown[0].angle_degrees, 180, 1e-3f);
    EXPECT_NEAR(shown[0].edge_position.x, margin, 1e-3f);

    seeker_target.set_enabled(true);
    // The seeker sits at the centre of the view, so targets on screen are listed as well.
    EXPECT_EQ(world().indicators(camera).size(), 2u);
}

}  // namespace
}  // namespace bi
