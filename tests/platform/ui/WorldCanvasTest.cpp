// World-space canvases: where their elements stand in the world, which way they read, what the
// pointer may hit, and sizes that cannot be.

#include <gmock/gmock.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

::testing::AssertionResult near(glm::vec3 got, glm::vec3 want) {
    if (glm::all(glm::epsilonEqual(got, want, 1e-4f))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

class WorldCanvas : public UiTest {
protected:
    // A world canvas at `position` whose object carries a background image, with a fill inset
    // by 10 canvas units on every side. Fields are set before the canvas wakes.
    Canvas& world_canvas(glm::vec3 position, glm::vec2 size, float scale, glm::vec2 world_size,
                         glm::vec3 object_scale = glm::vec3(1)) {
        Scene::Build build(engine.scene());
        GameObject& o = engine.scene().create("Bar");
        o.transform().set_position(position);
        o.transform().set_local_scale(object_scale);
        Canvas& c = o.add_component<Canvas>();
        c.render_mode = RenderMode::world_space;
        c.canvas_size = size;
        c.world_scale = scale;
        c.world_size = world_size;
        o.add_component<Image>().color = colors::black;
        GameObject& fill = engine.scene().create("Fill", &o);
        auto& r = fill.add_component<RectTransform>();
        r.anchor_min = {0, 0};
        r.anchor_max = {1, 1};
        r.size_delta = {-20, -20};
        Image& image = fill.add_component<Image>();
        image.type = ImageType::filled;
        image.set_fill_amount(0.5f);
        return c;
    }
};

struct SizeCase {
    const char* what;
    glm::vec2 canvas_size;
    float world_scale;
    glm::vec2 world_size;
    glm::vec3 object_scale;
    glm::vec2 half_extent;  // world units, from the object
    glm::vec2 inset;        // world units of the fill's 10-unit margin
};

class WorldCanvasSize : public WorldCanvas, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WorldCanvasSize, ElementsLieInTheObjectsPlaneAtTheCanvasScale) {
    const SizeCase& c = GetParam();
    const glm::vec3 at{3, 2, 1};
    Canvas& canvas = world_canvas(at, c.canvas_size, c.world_scale, c.world_size, c.object_scale);
    const std::vector<WorldUiQuad> quads = canvas.world_quads();
    ASSERT_EQ(quads.size(), 2u);
    const glm::vec3 e(c.half_extent, 0);
    const auto& back = quads[0].corners;
    EXPECT_TRUE(near(back[0], at + glm::vec3(-e.x, -e.y, 0)));
    EXPECT_TRUE(near(back[1], at + glm::vec3(e.x, -e.y, 0)));
    EXPECT_TRUE(near(back[2], at + glm::vec3(e.x, e.y, 0)));
    EXPECT_TRUE(near(back[3], at + glm::vec3(-e.x, e.y, 0)));
    const glm::vec3 inset(c.inset, 0);
    EXPECT_TRUE(near(quads[1].corners[0], back[0] + inset));
    EXPECT_TRUE(near(quads[1].corners[2], back[2] - inset));
    EXPECT_EQ(quads[0].item.image, canvas.game_object().get_component<Image>());
    EXPECT_FLOAT_EQ(quads[1].item.image->fill_amount(), 0.5f)
        << "the quad is the element's whole rect; its fill comes with it";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WorldCanvasSize,
    ::testing::Values(
        SizeCase{"ScaleFromPixels", {200, 40}, 0.01f, {0, 0}, {1, 1, 1}, {1, 0.2f}, {0.1f, 0.1f}},
        SizeCase{"SizeInWorldUnits",
                 {200, 40},
                 0.01f,
                 {1.2f, 0.16f},
                 {1, 1, 1},
                 {0.6f, 0.08f},
                 {0.06f, 0.04f}},
        SizeCase{
            "ObjectScaleToo", {100, 100}, 1, {0, 0}, {0.02f, 0.01f, 1}, {1, 0.5f}, {0.2f, 0.1f}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(WorldCanvas, ReadsLikeTheScreenWhenItFacesTheWayTheCameraLooks) {
    // A camera looking along -x from the right; the bar turned the way the camera looks (as
    // the health bar's aligner does) reads left to right on the screen, not mirrored.
    GameObject& eye = engine.scene().create("Camera");
    eye.transform().set_position({10, 1, 0});
    eye.transform().look_at({0, 1, 0});
    Camera& camera = eye.add_component<Camera>();
    Canvas& canvas = world_canvas({0, 1, 0}, {200, 40}, 0.01f, {0, 0});
    canvas.transform().look_at(canvas.transform().position() + eye.transform().forward());

    const std::vector<WorldUiQuad> quads = canvas.world_quads();
    const auto& corners = quads[0].corners;
    const glm::vec3 bottom_left = camera.world_to_screen_point(corners[0]);
    const glm::vec3 bottom_right = camera.world_to_screen_point(corners[1]);
    const glm::vec3 top_left = camera.world_to_screen_point(corners[3]);
    EXPECT_GT(bottom_right.x, bottom_left.x + 10);
    EXPECT_NEAR(bottom_right.y, bottom_left.y, 1e-3f);
    EXPECT_GT(top_left.y, bottom_left.y + 2);
    EXPECT_NEAR(bottom_left.z, 10, 1e-3f) << "in front of the camera, at the bar's distance";
}

TEST_F(WorldCanvas, ThePointerPassesThroughItAndScreenCanvasesStillCatchIt) {
    // A world canvas whose plane rect, taken for screen pixels, would cover the whole screen.
    Canvas& world = world_canvas({0, 0, 0}, {4000, 4000}, 0.01f, {0, 0});
    GameObject& bar = world.game_object();
    bar.set_layer(ui_layer);
    bar.transform().child(0)->game_object().set_layer(ui_layer);
    int clicks = 0;
    bar.add_component<Button>().on_click.add(this, 0, [&] { ++clicks; });
    Image& screen_button = image("Screen", root, {300, 300}, {100, 100});

    EXPECT_THAT(ui.canvases(), ::testing::ElementsAre(&canvas));
    EXPECT_THAT(ui.world_canvases(), ::testing::ElementsAre(&world));
    EXPECT_EQ(ui.raycast(pixels({900, 900})), nullptr);
    EXPECT_EQ(ui.raycast(pixels({300, 300})), &screen_button);
    press_and_release({900, 900}, {900, 900});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(canvas.world_quads().empty()) << "a screen canvas stands nowhere in the world";

    // The same canvas put on the screen is hit: the pass-through is its world mode.
    world.render_mode = RenderMode::screen_space_overlay;
    EXPECT_EQ(ui.world_canvases().size(), 0u);
    press_and_release({900, 900}, {900, 900});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldCanvas, ImpossibleSizesAreRepairedWithOneLine) {
    struct Case {
        const char* what;
        glm::vec2 canvas_size;
        float world_scale;
        glm::vec2 world_size;
        const char* logged;  // nullptr: nothing to repair
        glm::vec2 units;     // world units per canvas unit after repair
    } cases[] = {
        {"fine", {100, 50}, 0.02f, {0, 0}, nullptr, {0.02f, 0.02f}},
        {"a world size makes the scale unused", {100, 50}, 0, {2, 1}, nullptr, {0.02f, 0.02f}},
        {"flat canvas", {100, 0}, 0.02f, {0, 0}, "canvasSize must be positive", {0.02f, 0.02f}},
        {"half a world size",
         {100, 50},
         0.02f,
         {2, 0},
         "worldSize must be positive",
         {0.02f, 0.02f}},
        {"no scale", {100, 50}, -1, {0, 0}, "worldScale must be positive", {0.01f, 0.01f}},
    };
    for (const Case& c : cases) {
        engine.log().clear();
        Canvas& canvas = world_canvas({0, 0, 0}, c.canvas_size, c.world_scale, c.world_size);
        EXPECT_EQ(engine.log().count(LogLevel::error), c.logged ? 1u : 0u) << c.what;
        if (c.logged) {
            EXPECT_TRUE(engine.log().contains(c.logged)) << c.what;
            EXPECT_TRUE(engine.log().contains("Canvas on 'Bar'")) << c.what;
        }
        EXPECT_EQ(canvas.world_units_per_unit(), c.units) << c.what;
    }
}

}  // namespace
}  // namespace bi::test
