// The world as drawn: shading, what conceals, winding, layers, cameras, outline, uploads,
// particles and indicators, read back from the off-screen target.

#include "platform/core/Transform.h"
#include "platform/device/GpuResources.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"
#include "tests/device/DeviceFixture.h"

namespace bi::test {
namespace {

using WorldRender = DeviceTest;

// Each test here builds a small scene, renders it and reads single pixels back, so the
// expectations rest on what was drawn and not on the renderer's internal state. Scenes are changed
// and rendered again within one test, which also shows that changed materials, transforms and
// lights reach the next frame. Where a spot depends on the projection, the camera turns a world
// point into a pixel. The upload test reads the GPU copy counters too. The last test leaves the
// shared fixture and sets up its own window, engine and renderer, whose lifetimes must nest.
constexpr glm::vec2 centre{135, 240};

TEST_F(WorldRender, ARedLitCubeAtTheCentreIsRedOnTheClearColour) {
    camera();
    shape("Cube", Mesh::cube(), colors::red);
    render();
    const Color c = pixel(centre);
    EXPECT_GT(c.r, 0.5f);
    EXPECT_LT(c.g, 0.05f);
    EXPECT_LT(c.b, 0.05f);
    EXPECT_TRUE(near(pixel(5, 5), background))
        << "outside the cube the camera's clear colour shows";
}

TEST_F(WorldRender, LightingShadesFacesByTheirTurnToTheLight) {
    camera();
    // The cube is white so that the pixel's red channel is the light's strength itself; a coloured
    // cube would scale it.
    MeshRenderer& cube = shape("Cube", Mesh::cube(), colors::white);
    renderer().lighting().direction = {0, 0,
                                       1};  // straight along the view: the front face is lit fully
    render();
    const float facing = pixel(centre).r;
    renderer().lighting().direction = {0, -1, 0};  // from above: the front face gets ambient only
    render();
    const float grazing = pixel(centre).r;
    EXPECT_GT(facing, grazing + 0.3f);
    // With no direct light on this face, white times ambient is the ambient colour, so the reading
    // can be compared with the setting directly.
    EXPECT_NEAR(grazing, renderer().lighting().ambient.r, 0.02f);
    cube.material().shader = ShaderKind::unlit;
    render();
    EXPECT_TRUE(near(pixel(centre), colors::white)) << "unlit shows the colour as it is";
}

// One object is drawn with changing alpha and shader. Alpha counts under the unlit shader too, not
// just the transparent one: at 0.5 the expected pixel is the even mix of red and the clear colour.
// The opaque case follows two concealed ones, so it also shows that an object hidden by alpha 0
// comes back once its alpha is raised.
TEST_F(WorldRender, MainColourAlphaShowsOrConceals) {
    camera();
    MeshRenderer& character =
        shape("Character", Mesh::capsule(0.5f, 2), colors::red, ShaderKind::unlit);
    struct Case {
        float alpha;
        ShaderKind shader;
        Color expected;
    } cases[] = {
        {0, ShaderKind::unlit, background},                            // concealed
        {0, ShaderKind::transparent, background},                      //
        {1, ShaderKind::unlit, colors::red},                           // shown
        {0.5f, ShaderKind::unlit, (colors::red + background) * 0.5f},  // half seen
    };
    for (const Case& c : cases) {
        character.material().color.a = c.alpha;
        character.material().shader = c.shader;
        render();
        EXPECT_TRUE(near(pixel(centre), c.expected, 0.03f))
            << "alpha " << c.alpha << ": got " << pixel(centre).r << " " << pixel(centre).g << " "
            << pixel(centre).b;
    }
}

TEST_F(WorldRender, OnlyFrontFacesAreDrawn) {
    camera();
    // A quad faces -z, towards the camera; turned round it shows its back and is culled.
    MeshRenderer& quad = shape("Quad", Mesh::quad(2, 2), colors::green, ShaderKind::unlit);
    render();
    EXPECT_TRUE(near(pixel(centre), colors::green));
    quad.transform().set_rotation(euler_degrees({0, 180, 0}));
    render();
    EXPECT_TRUE(near(pixel(centre), background));
    // Mirrored by a negative scale its winding turns over, and it still faces the camera.
    quad.transform().set_rotation(glm::quat(1, 0, 0, 0));
    // The rotation has to be back at identity before this. With the half turn still in place the
    // quad would face away, and the picture could not tell a culled back from a wrongly handled
    // mirror. Scaling x by -1 reverses the vertex order on screen, so the green pixel proves that
    // the winding is corrected for mirrored objects.
    quad.transform().set_local_scale({-1, 1, 1});
    render();
    EXPECT_TRUE(near(pixel(centre), colors::green));
}

TEST_F(WorldRender, CullingMaskAndCameraOrder) {
    Camera& first = camera();
    MeshRenderer& cube = shape("Cube", Mesh::cube(), colors::red, ShaderKind::unlit);
    cube.game_object().set_layer(3);
    // Clearing one bit from the full mask hides layer 3 alone, and the cube was just moved to that
    // layer.
    first.culling_mask = Camera::all_layers & ~Camera::layer_bit(3);
    render();
    EXPECT_TRUE(near(pixel(centre), background)) << "layer 3 is not in the mask";

    // A second camera, drawn after the first, sees only layer 3 and keeps what the first drew.
    MeshRenderer& left = shape("Left", Mesh::cube(), colors::blue, ShaderKind::unlit, {2, 0, 0});
    Camera& second = camera();
    second.game_object().set_tag("Untagged");
    second.depth = 1;
    // Black differs from the first camera's clear colour on purpose: if the second camera cleared
    // colour as well as depth, the corner pixel read below would be black.
    second.clear_color = colors::black;
    // The two masks split the scene. The red cube is on layer 3 and can come only from the second
    // camera; the blue one was left off that layer and can come only from the first.
    second.culling_mask = Camera::layer_bit(3);
    render();
    EXPECT_TRUE(near(pixel(centre), colors::red));
    // Projecting the cube's position gives the pixel to read, so the check does not depend on the
    // field of view or the target's size.
    const glm::vec2 left_at = glm::vec2(first.world_to_screen_point(left.transform().position()));
    EXPECT_TRUE(near(pixel(left_at), colors::blue))
        << "the first camera's drawing stays under the second's";
    EXPECT_TRUE(near(pixel(5, 5), background)) << "a later camera clears depth only";
}

TEST_F(WorldRender, SkyIsAGradientBehindTheFirstCamera) {
    camera();
    renderer().sky() = {true, colors::blue, colors::white, colors::black};
    render();
    // Pixel rows count upwards from the bottom, so 475 lies near the top edge and 5 near the
    // bottom.
    const Color top = pixel(135, 475), middle = pixel(135, 240), bottom = pixel(135, 5);
    // White has equal red and blue, so this difference is 0 at the horizon and grows only as the
    // sky turns blue. Over 0.3 means the top is well on its way to the zenith colour.
    EXPECT_GT(top.b - top.r, 0.3f) << "towards the zenith";
    EXPECT_GT(middle.r, 0.9f) << "the horizon lies at the centre of a level camera";
    EXPECT_LT(bottom.r, middle.r - 0.3f) << "towards the ground";
}

TEST_F(WorldRender, TheCameraBrainShowsTheActiveVirtualCamera) {
    Camera& cam = camera({0, 0, -5});
    // Without a blend time the brain cuts to the shot at once, so a single render is enough; a
    // running blend would leave the camera somewhere between the two places.
    cam.game_object().add_component<CameraBrain>().blend_time = 0;
    shape("Far cube", Mesh::cube(), colors::red, ShaderKind::unlit, {20, 0, 0});
    GameObject& shot = engine.scene().create("Shot");
    // The shot stands 5 units in front of the far cube, while the real camera starts 20 units to
    // its left. Red at the centre therefore means that the camera took over the shot's position.
    shot.transform().set_position({20, 0, -5});
    shot.add_component<VirtualCamera>();
    render();
    EXPECT_TRUE(near(pixel(centre), colors::red));
}

TEST_F(WorldRender, OutlineDrawsAHullAroundTheBody) {
    camera();
    MeshRenderer& cube = shape("Cube", Mesh::cube(), colors::white, ShaderKind::outline);
    cube.material().outline_color = colors::green;
    cube.material().outline_width = 0.2f;
    // Full white ambient keeps the body white whatever the light's direction, so the inner sample
    // tests the outline shader and not the shading.
    renderer().lighting().ambient = colors::white;
    render();
    // The cube's front face spans 0.5 units either side; the hull reaches 0.2 further.
    const Camera& cam = *Camera::main(engine);
    // The samples lie at x = 0.3, 0.6 and 0.9 on the plane of the front face. The body ends at 0.5
    // and the hull at 0.5 + 0.2 = 0.7, so they fall on the body, on the hull and outside both.
    const glm::vec2 inside = glm::vec2(cam.world_to_screen_point({0.3f, 0, -0.5f}));
    const glm::vec2 hull = glm::vec2(cam.world_to_screen_point({0.6f, 0, -0.5f}));
    const glm::vec2 beyond = glm::vec2(cam.world_to_screen_point({0.9f, 0, -0.5f}));
    EXPECT_TRUE(near(pixel(inside), colors::white, 0.05f));
    EXPECT_TRUE(near(pixel(hull), colors::green, 0.05f));
    EXPECT_TRUE(near(pixel(beyond), background));
}

// Sources are edited on the CPU side and drawn from GPU copies. An edit becomes visible only after
// the source is marked, by apply() for a texture and mark_changed() for a mesh; the test draws
// once before each mark and once after it.
TEST_F(WorldRender, TexturesAndMeshesUploadAgainWhenTheirVersionChanges) {
    camera();
    auto texture = std::make_shared<Texture2D>(4, 4);
    texture->fill(colors::red);
    MeshRenderer& quad = shape("Quad", Mesh::quad(2, 2), colors::white, ShaderKind::unlit);
    quad.material().main_texture = texture;
    render();
    EXPECT_TRUE(near(pixel(centre), colors::red));

    // The counter is taken after the first draw, which had to send everything, so an unchanged
    // second frame must leave it equal.
    const uint64_t uploads = renderer().gpu().uploads();
    render();
    EXPECT_EQ(renderer().gpu().uploads(), uploads) << "nothing changed, nothing sent again";

    texture->fill(colors::blue);
    render();
    EXPECT_TRUE(near(pixel(centre), colors::red)) << "painted but not applied: the old pixels stay";
    texture->apply();
    render();
    EXPECT_TRUE(near(pixel(centre), colors::blue));

    // This reference points into the mesh held by the quad's filter, so it must not be used once
    // the quad is destroyed further down.
    Mesh& mesh = *quad.game_object().get_component<MeshFilter>()->mesh;
    for (glm::vec3& v : mesh.vertices) v += glm::vec3(50, 0, 0);  // out of view
    render();
    EXPECT_TRUE(near(pixel(centre), colors::blue)) << "edited but not marked";
    mesh.mark_changed();
    render();
    EXPECT_TRUE(near(pixel(centre), background));

    // The copies go with their sources.
    EXPECT_EQ(renderer().gpu().mesh_count(), 1u);
    EXPECT_EQ(renderer().gpu().texture_count(), 1u);
    engine.scene().destroy(quad.game_object());
    // The material's share of the texture goes with the quad, but this local pointer would still
    // keep it alive. Both must be gone before the next render, after which the counts are expected
    // to be 0.
    texture.reset();
    render();
    EXPECT_EQ(renderer().gpu().mesh_count(), 0u);
    EXPECT_EQ(renderer().gpu().texture_count(), 0u);
}

TEST_F(WorldRender, ParticlesDrawAsBillboardsWhereTheyAre) {
    camera();
    GameObject& o = engine.scene().create("Sparks");
    ParticleEffect& sparks = o.add_component<ParticleEffect>();
    // No speed keeps the particle at the emitter, and a burst of one with no steady emission makes
    // exactly one. These values must be set before play() for the burst to use them.
    sparks.start_speed = 0;
    sparks.start_size = 1;
    sparks.start_color = colors::white;
    sparks.burst_count = 1;
    sparks.emission_rate = 0;
    sparks.stop(false, true);  // it began playing when added, with the defaults
    sparks.play();
    render();
    // Checked before any pixel, since with no particle, or with leftovers from the default
    // settings, the colours below would prove nothing.
    ASSERT_EQ(sparks.particles().size(), 1u);
    EXPECT_TRUE(near(pixel(centre), colors::white, 0.05f)) << "the disc's middle is solid";
    const Camera& cam = *Camera::main(engine);
    // A start size of 1 is a diameter, so the disc ends at 0.5 and a point at 0.7 shows the clear
    // colour.
    EXPECT_TRUE(near(pixel(glm::vec2(cam.world_to_screen_point({0.7f, 0, 0}))), background))
        << "beyond its radius";
}

TEST_F(WorldRender, AnOffScreenTargetShowsItsIndicatorAtTheEdge) {
    camera();
    GameObject& o = engine.scene().create("Seeker");
    o.transform().set_position({100, 0, 5});  // far to the right
    o.add_component<OffScreenIndicatorTarget>().color = colors::green;
    render();
    // The target object has no mesh, so green pixels can come only from its indicator. They are
    // sought in the last 40 columns; the count after this covers all but the last 60, leaving a
    // gap of 20 columns that neither one judges.
    const int green = count(Rect{{size.x - 40.f, 0}, {float(size.x), float(size.y)}},
                            [](const Color& c) { return near(c, colors::green); });
    EXPECT_GT(green, 100) << "the icon and arrow at the right edge";
    EXPECT_EQ(count(Rect{{0, 0}, {size.x - 60.f, float(size.y)}},
                    [](const Color& c) { return near(c, colors::green); }),
              0);
    o.transform().set_position({0, 0, 5});  // in view: no indicator
    render();
    EXPECT_EQ(
        count(Rect{{0, 0}, glm::vec2(size)}, [](const Color& c) { return near(c, colors::green); }),
        0);
}

// Phones draw with OpenGL ES 3.0: the same shaders, with the ES header, build and draw there.
TEST(GlesContext, TheRendererBuildsAndDrawsOnOpenGlEs3) {
    std::string why;
    auto window = Window::open({"gles", {64, 64}, true, true}, why);
    ASSERT_TRUE(window) << why;
    // A desktop OpenGL context would draw the same cube and let the test pass without touching the
    // ES path, so the kind of context is asserted first.
    ASSERT_NE(window->describe().find("OpenGL ES"), std::string::npos) << window->describe();
    Engine engine{{.content_root = BLENDIN_CONTENT, .echo_log = false}};
    install_render(engine).set_screen_size({64, 64});
    install_ui(engine).set_screen_size({64, 64});
    {  // GL objects go before their context
        Renderer renderer(engine, BLENDIN_FONTS);
        ASSERT_TRUE(renderer.ready()) << renderer.error();
        GameObject& cam = engine.scene().create("Camera");
        cam.transform().set_position({0, 0, -5});
        cam.add_component<Camera>();
        GameObject& cube = engine.scene().create("Cube");
        // With sides of 3 and the camera 5 units back, the front face is 3.5 units away and covers
        // the middle pixel.
        cube.add_component<MeshFilter>().mesh = Mesh::cube({3, 3, 3});
        cube.add_component<MeshRenderer>().material().color = colors::red;
        engine.step(1.f / 60);
        OffscreenTarget target({64, 64});
        ASSERT_TRUE(target.complete());
        // The target is bound before drawing, so that the draw lands in it and the read that
        // follows takes its pixels from there.
        target.bind();
        renderer.draw({64, 64});
        const Color c = read_framebuffer({64, 64})->get_pixel(32, 32);
        EXPECT_GT(c.r, 0.5f);
        EXPECT_LT(c.g, 0.05f);
    }
}

}  // namespace
}  // namespace bi::test
