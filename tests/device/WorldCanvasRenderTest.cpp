// World-space canvases as drawn in the 3D pass: where the ui room says their quads stand, with
// their fill and text, hidden by what stands in front, blended, on the cameras' layers, and
// ordered far to near among themselves.

#include "platform/ui/Text.h"
#include "tests/device/DeviceFixture.h"

namespace bi::test {
namespace {

class WorldCanvasRender : public DeviceTest {
protected:
    // A camera at (0, 0, -5) looking along +z, the way a canvas with no rotation faces.
    void SetUp() override {
        DeviceTest::SetUp();
        eye = &camera();
    }

    // A 2 x 1 m canvas (200 x 100 units at 0.01 m each) whose object carries an image of
    // `color`.
    Canvas& bar(const std::string& name, glm::vec3 position, Color color) {
        GameObject& o = engine.scene().create(name);
        o.transform().set_position(position);
        Canvas& c = o.add_component<Canvas>();
        c.render_mode = RenderMode::world_space;
        c.canvas_size = {200, 100};
        c.world_scale = 0.01f;
        o.add_component<Image>().color = color;
        return c;
    }
    // The screen point at fractions of a quad, through the main camera.
    glm::vec2 on_screen(const WorldUiQuad& quad, glm::vec2 f) const {
        const auto& c = quad.corners;
        const glm::vec3 world = c[0] + (c[1] - c[0]) * f.x + (c[3] - c[0]) * f.y;
        return glm::vec2(eye->world_to_screen_point(world));
    }

    Camera* eye = nullptr;
};

TEST_F(WorldCanvasRender, ElementsDrawWhereTheirQuadsStandWithFillAndText) {
    Canvas& canvas = bar("Bar", {0, 0, 0}, colors::red);
    GameObject& fill = engine.scene().create("Fill", &canvas.game_object());
    auto& r = fill.add_component<RectTransform>();
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size_delta = {0, 0};
    Image& green = fill.add_component<Image>();
    green.color = colors::green;
    green.type = ImageType::filled;
    green.set_fill_amount(0.5f);  // from the left, as read
    GameObject& label = engine.scene().create("Label", &canvas.game_object());
    auto& lr = label.add_component<RectTransform>();
    lr.anchor_min = lr.anchor_max = {0.75f, 0.5f};
    lr.size_delta = {90, 60};
    Text& text = label.add_component<Text>();
    text.text = "3";
    text.font_size = 60;
    text.color = colors::black;
    text.alignment = TextAlignment::middle_center;
    render();

    const std::vector<WorldUiQuad> quads = canvas.world_quads();
    ASSERT_EQ(quads.size(), 3u);
    const WorldUiQuad& whole = quads[0];
    EXPECT_TRUE(near(pixel(on_screen(whole, {0.2f, 0.8f})), colors::green)) << "the filled half";
    EXPECT_TRUE(near(pixel(on_screen(whole, {0.55f, 0.1f})), colors::red)) << "the empty half";
    const glm::vec2 corner = on_screen(whole, {0, 0}), far_corner = on_screen(whole, {1, 1});
    EXPECT_TRUE(near(pixel(corner + glm::vec2(2)), colors::green)) << "its corner, where it stands";
    EXPECT_TRUE(near(pixel(corner - glm::vec2(3)), background));
    EXPECT_TRUE(near(pixel(far_corner + glm::vec2(3)), background));
    const Rect label_rect{on_screen(quads[2], {0, 0}), on_screen(quads[2], {1, 1})};
    const auto dark = [](const Color& c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; };
    EXPECT_GT(count(label_rect, dark), 30) << "the label's glyphs";
    EXPECT_EQ(count({corner - glm::vec2(20), far_corner + glm::vec2(20)}, dark),
              count(label_rect, dark))
        << "and no ink outside the label";
    EXPECT_EQ(renderer().world_stats().canvases, 1);
}

TEST_F(WorldCanvasRender, DepthBlendingAndLayersDecideWhatShows) {
    Canvas& canvas = bar("Bar", {0, 0, 0}, colors::red);
    MeshRenderer& wall = shape("Wall", Mesh::cube({4, 4, 0.2f}), colors::blue, ShaderKind::unlit);
    struct Case {
        const char* what;
        bool wall_shown;
        float wall_z;
        float alpha;
        bool layer_drawn;
        Color expected;
    } cases[] = {
        {"in the open", false, 0, 1, true, colors::red},
        {"behind a wall", true, -2, 1, true, colors::blue},
        {"in front of a wall", true, 2, 1, true, colors::red},
        {"half transparent over the wall", true, 2, 0.5f, true,
         (colors::red + colors::blue) * 0.5f},
        {"on a layer the camera does not draw", false, 0, 1, false, background},
    };
    canvas.game_object().set_layer(3);
    for (const Case& c : cases) {
        wall.game_object().set_active(c.wall_shown);
        wall.transform().set_position({0, 0, c.wall_z});
        canvas.game_object().get_component<Image>()->color.a = c.alpha;
        eye->culling_mask = c.layer_drawn ? Camera::all_layers : ~Camera::layer_bit(3);
        render();
        const Color got = pixel(glm::vec2(size) * 0.5f);
        EXPECT_TRUE(near(got, c.expected, 0.03f))
            << c.what << ": got " << got.r << " " << got.g << " " << got.b;
    }
}

TEST_F(WorldCanvasRender, ANearerCanvasDrawsOverAFartherOne) {
    // The nearer one is enabled first, so only sorting by distance puts it on top.
    bar("Near", {0, 0, -1}, colors::green);
    bar("Far", {0, 0, 1}, colors::red);
    render();
    EXPECT_TRUE(near(pixel(glm::vec2(size) * 0.5f), colors::green));
    EXPECT_EQ(renderer().world_stats().canvases, 2);
}

}  // namespace
}  // namespace bi::test
