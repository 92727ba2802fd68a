/*
 * Checks the camera's conversions between screen and world against each other and against its
 * matrices, then which layers, renderers and cameras the world picks for drawing. The projection
 * tests run one table of perspective and orthographic cameras, each with its own pose and screen
 * size. Screen points are in pixels from the bottom left, with z as the distance in front of the
 * camera. The screen size belongs to the world, not to a camera, so each case is finished before
 * the next one is set up.
 */
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace bi {
namespace {

// The tolerance applies to each axis separately, and the label tells which table row failed.
void expect_near(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct CameraCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
    // Vertical field of view in degrees for a perspective camera, or the orthographic size when
    // the flag above is set.
    float fov_or_size;
    glm::vec2 screen;
};

const CameraCase camera_cases[] = {
    {"perspective at origin, portrait", {0, 0, 0}, {0, 0, 0}, false, 60, {540, 960}},
    {"perspective turned and raised", {3, 12, -8}, {35, -120, 10}, false, 45, {540, 960}},
    {"perspective landscape, wide", {-2, 1, 4}, {-10, 200, 0}, false, 90, {1280, 720}},
    {"orthographic turned", {5, 20, 5}, {90, 0, 0}, true, 7, {540, 960}},
    {"orthographic rolled", {0, 2, -3}, {15, 45, 30}, true, 3, {800, 600}},
};

class CameraProjection : public RenderFixture {
protected:
    // Adds a new object on every call, so cameras of earlier cases stay in the scene. That does no
    // harm here, as the tests use only the returned camera.
    Camera& make(const CameraCase& c) {
        // Replaces the size for the whole world, so a camera made earlier would now project with
        // this one too.
        world().set_screen_size(c.screen);
        GameObject& o = object(c.name, c.position);
        o.transform().set_euler_angles(c.euler);
        Camera& camera = o.add_component<Camera>();
        camera.orthographic = c.orthographic;
        if (c.orthographic)
            camera.orthographic_size = c.fov_or_size;
        else
            camera.field_of_view = c.fov_or_size;
        return camera;
    }
};

// Goes both ways, since an error made in one direction could be hidden if only the other were
// checked.
TEST_F(CameraProjection, ScreenToWorldToScreenRoundTrips) {
    for (const CameraCase& c : camera_cases) {
        Camera& camera = make(c);
        for (glm::vec3 screen :
             {glm::vec3(0, 0, 1), glm::vec3(c.screen, 50), glm::vec3(c.screen * 0.5f, 3.5f),
              glm::vec3(17, c.screen.y - 40, 0.5f), glm::vec3(c.screen.x * 0.9f, 3, 200)}) {
            const glm::vec3 world = camera.screen_to_world_point(screen);
            // The allowance grows with depth, as float error does: 0.4 at depth 200, but never
            // below 0.002.
            expect_near(camera.world_to_screen_point(world), screen,
                        2e-3f * std::max(1.f, screen.z), c.name);
        }
        // These points are in the camera's own space with positive z, so they lie in front of it
        // whatever its pose.
        for (glm::vec3 local : {glm::vec3(0, 0, 5), glm::vec3(2, -1, 9), glm::vec3(-4, 3, 30)}) {
            const glm::vec3 world = camera.transform().transform_point(local);
            expect_near(camera.screen_to_world_point(camera.world_to_screen_point(world)), world,
                        1e-3f * glm::length(local), c.name);
        }
    }
}

TEST_F(CameraProjection, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    for (const CameraCase& c : camera_cases) {
        Camera& camera = make(c);
        const Transform& t = camera.transform();
        const Ray centre = camera.screen_point_to_ray(c.screen * 0.5f);
        // Holds for both projections: the ray through the middle of the screen runs along the
        // camera's forward axis.
        expect_near(centre.direction, t.forward(), 1e-5f, c.name);
        expect_near(centre.origin, t.position() + t.forward() * camera.near_clip, 1e-4f, c.name);

        // A point well off centre, (54, 768) on a 540 by 960 screen, where a wrong aspect ratio or
        // a flipped axis would show.
        const glm::vec2 corner(c.screen.x * 0.1f, c.screen.y * 0.8f);
        const Ray ray = camera.screen_point_to_ray(corner);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f) << c.name;
        const glm::vec3 far_point = camera.screen_to_world_point({corner, 40});
        // The direction has unit length, so this dot product is the distance along the ray to the
        // place nearest the far point. If the ray passes through that point, the two coincide.
        const float along = glm::dot(far_point - ray.origin, ray.direction);
        expect_near(ray.point_at(along), far_point, 1e-3f, c.name);
    }
}

// The matrices and the screen point functions must agree, or a picked point would not match what
// is drawn there.
TEST_F(CameraProjection, MatricesForTheWindowAgreeWithScreenPoints) {
    for (const CameraCase& c : camera_cases) {
        Camera& camera = make(c);
        const glm::mat4 clip_from_world = camera.projection_matrix() * camera.view_matrix();
        for (glm::vec3 local : {glm::vec3(0, 0, 5), glm::vec3(1.5f, -1, 9), glm::vec3(-4, 3, 30)}) {
            const glm::vec3 world = camera.transform().transform_point(local);
            const glm::vec4 clip = clip_from_world * glm::vec4(world, 1);
            // The divide by w gives the perspective shrink.
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec3 screen = camera.world_to_screen_point(world);
            // Maps -1..1 to pixels: 0 becomes 0.5, which is 270 on a screen 540 wide.
            EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * c.screen.x, screen.x, 0.05f) << c.name;
            EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * c.screen.y, screen.y, 0.05f) << c.name;
            // Depth is expected in the OpenGL clip range of -1 to 1, not 0 to 1.
            EXPECT_GT(clip.z / clip.w, -1) << c.name << ": inside the depth range";
            EXPECT_LT(clip.z / clip.w, 1) << c.name;
        }
    }
}

TEST_F(CameraProjection, ScreenOriginIsBottomLeftAndTheFieldOfViewIsVertical) {
    Camera& camera = object("Camera").add_component<Camera>();
    EXPECT_EQ(camera.screen_size(), glm::vec2(540, 960));
    // Half the visible height at distance 10 for a 60 degree view: 10 * tan(30°), about 5.77. The
    // test relies on 60 being the default.
    const float top = 10 * std::tan(glm::radians(30.f));
    expect_near(camera.world_to_screen_point({0, top, 10}), {270, 960, 10}, 1e-2f, "top edge");
    // The half width is the half height times 540 / 960, about 3.25, so the horizontal view
    // follows from the aspect ratio.
    expect_near(camera.world_to_screen_point({-top * 540 / 960, -top, 10}), {0, 0, 10}, 1e-2f,
                "bottom-left corner");
    EXPECT_LT(camera.world_to_screen_point({0, 0, -5}).z, 0) << "behind the camera";

    // A zero height would leave the aspect ratio undefined, so the previous size must stay.
    world().set_screen_size({0, 0});
    EXPECT_EQ(camera.screen_size(), glm::vec2(540, 960)) << "a size without area is ignored";
}

TEST_F(RenderFixture, CullingMaskHasOneBitPerLayer) {
    // Layers 32 and -1 have no bit in the mask and must be refused even when all bits are set;
    // shifting a 32-bit value by either amount is undefined in C++.
    struct Case {
        uint32_t mask;
        int layer;
        bool drawn;
    } cases[] = {{Camera::all_layers, 0, true},
                 {Camera::all_layers, 31, true},
                 {1u << 5, 5, true},
                 {1u << 5, 4, false},
                 {1u << 5, 6, false},
                 {1u << 31, 31, true},
                 {~(1u << 8), 8, false},
                 {~(1u << 8), 9, true},
                 {0, 0, false},
                 {Camera::all_layers, 32, false},
                 {Camera::all_layers, -1, false}};
    Camera& camera = object("Camera").add_component<Camera>();
    for (const Case& c : cases) {
        camera.culling_mask = c.mask;
        EXPECT_EQ(camera.draws_layer(c.layer), c.drawn)
            << "mask " << std::hex << c.mask << std::dec << " layer " << c.layer;
    }

    std::vector<MeshRenderer*> renderers;
    for (int layer : {0, 5, 31}) {
        GameObject& o = object("Layer" + std::to_string(layer));
        o.set_layer(layer);
        renderers.push_back(&o.add_component<MeshRenderer>());
    }
    camera.culling_mask = (1u << 5) | (1u << 31);
    // Layer 0 is filtered out, and the others come back in the order they were created.
    EXPECT_EQ(world().visible_renderers(camera),
              (std::vector<MeshRenderer*>{renderers[1], renderers[2]}));
    // A disabled renderer is left out although its layer passes the mask.
    renderers[2]->set_enabled(false);
    EXPECT_EQ(world().visible_renderers(camera), (std::vector<MeshRenderer*>{renderers[1]}));
}

// Removes the candidates one at a time, each in a different way: disabled component, inactive
// object, destroyed object.
TEST_F(RenderFixture, MainCameraIsTheLiveOneTaggedMainCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(engine()), nullptr);
    Camera& first = object("First").add_component<Camera>();
    GameObject& tagged_object = object("Tagged");
    tagged_object.set_tag("MainCamera");
    Camera& tagged = tagged_object.add_component<Camera>();
    Camera& third = object("Third").add_component<Camera>();
    // The tag wins over creation order, since an untagged camera was made earlier.
    EXPECT_EQ(Camera::main(engine()), &tagged);

    tagged.set_enabled(false);
    EXPECT_EQ(Camera::main(engine()), &first);
    first.game_object().set_active(false);
    EXPECT_EQ(Camera::main(engine()), &third);
    // From here on the reference to the third camera must not be used.
    scene().destroy_now(third.game_object());
    EXPECT_EQ(Camera::main(engine()), nullptr);

    tagged.set_enabled(true);
    first.game_object().set_active(true);
    first.depth = 2;
    tagged.depth = -1;
    // The tagged camera, at depth -1, comes before the one at depth 2 although it was created
    // later.
    EXPECT_EQ(world().cameras(), (std::vector<Camera*>{&tagged, &first}))
        << "lower depth draws first";
}

}  // namespace
}  // namespace bi
