/*
 * Steps a whole engine to check which shot the main camera shows and how its pose moves when that
 * choice changes. Each test places shots, changes which are enabled or what they follow, and reads
 * the outcome from the brain and the main camera's transform. The world's choice is read straight
 * after a change, while the brain is read after a step, since stepping is what moves the camera.
 */
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "tests/platform/render/RenderFixture.h"

namespace bi {
namespace {

// Ten steps fill the 0.5 s blend (10 * 0.05), and five land on its middle.
constexpr float dt = 0.05f;

class VirtualCameras : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        GameObject& o = object("Main Camera");
        o.set_tag("MainCamera");
        o.add_component<Camera>();
        brain_ = &o.add_component<CameraBrain>();
    }
    VirtualCamera& shot(const std::string& name, int priority, glm::vec3 position, float yaw = 0) {
        GameObject& o = object(name, position);
        o.transform().set_euler_angles({0, yaw, 0});
        VirtualCamera& vc = o.add_component<VirtualCamera>();
        // Set after the component is added, so the choice has to go by the current priority and
        // not by the one held on enabling.
        vc.priority = priority;
        return vc;
    }
    Transform& camera() { return brain_->transform(); }

    CameraBrain* brain_ = nullptr;
};

TEST_F(VirtualCameras, HighestPriorityTakesTheViewAndTheLatestEnabledWinsTies) {
    VirtualCamera& low = shot("Low", 10, {1, 0, 0});
    engine().step(dt);
    EXPECT_EQ(brain_->active_virtual_camera(), &low);
    EXPECT_EQ(camera().position(), glm::vec3(1, 0, 0)) << "the first shot cuts";
    EXPECT_FALSE(brain_->is_blending());

    VirtualCamera& high = shot("High", 20, {2, 0, 0});
    VirtualCamera& rival = shot("Rival", 20, {3, 0, 0});
    EXPECT_EQ(world().active_virtual_camera(), &rival);
    // Going off and on makes High's enabling later than Rival's, which decides between two shots
    // of priority 20.
    high.game_object().set_active(false);
    high.game_object().set_active(true);
    EXPECT_EQ(world().active_virtual_camera(), &high) << "enabled again, so enabled last";
    shot("Lower but newer", 5, {4, 0, 0});
    EXPECT_EQ(world().active_virtual_camera(), &high);
    engine().step(dt);
    EXPECT_EQ(brain_->active_virtual_camera(), &high);
    EXPECT_TRUE(brain_->is_blending());

    high.set_enabled(false);
    EXPECT_EQ(world().active_virtual_camera(), &rival);
    scene().destroy_now(rival.game_object());
    EXPECT_EQ(world().active_virtual_camera(), &low);
}

TEST_F(VirtualCameras, ABlendEasesOverTheBlendTimeOnUnscaledTime) {
    shot("Start", 10, {0, 0, 0});
    engine().step(dt);
    VirtualCamera& next = shot("Next", 20, {10, 0, 0}, 90);
    // At scale 0 game time stands still, so only unscaled time can carry the blend on.
    engine().time().set_time_scale(0);

    engine().run_frames(5, dt);  // half of the 0.5 s blend: the ease in and out is at its middle
    EXPECT_TRUE(brain_->is_blending());
    EXPECT_NEAR(brain_->blend_progress(), 0.5f, 1e-4f);
    EXPECT_NEAR(camera().position().x, 5, 1e-3f);
    EXPECT_NEAR(camera().euler_angles().y, 45, 0.05f);

    engine().step(dt);  // 0.6 of the time, eased: 0.6 * 0.6 * (3 - 1.2) = 0.648
    EXPECT_NEAR(camera().position().x, 6.48f, 1e-3f);

    engine().run_frames(4, dt);
    EXPECT_FALSE(brain_->is_blending());
    EXPECT_EQ(brain_->blend_progress(), 1);
    EXPECT_NEAR(camera().position().x, 10, 1e-4f);
    EXPECT_EQ(brain_->active_virtual_camera(), &next);
}

TEST_F(VirtualCameras, ASwitchDuringABlendStartsFromThePoseReached) {
    VirtualCamera& start = shot("Start", 10, {0, 0, 0});
    engine().step(dt);
    VirtualCamera& next = shot("Next", 20, {10, 0, 0});
    engine().run_frames(5, dt);
    ASSERT_NEAR(camera().position().x, 5, 1e-3f);

    // Start takes over while the camera is at x = 5, and half of the way to 0 is 2.5. A blend from
    // Next's own pose at 10 would show 5 instead.
    next.game_object().set_active(false);
    engine().run_frames(5, dt);
    EXPECT_EQ(brain_->active_virtual_camera(), &start);
    EXPECT_NEAR(camera().position().x, 2.5f, 1e-3f) << "halfway from 5 back to 0";

    brain_->blend_time = 0;
    next.game_object().set_active(true);
    engine().step(dt);
    EXPECT_EQ(camera().position().x, 10) << "no blend time cuts";
}

TEST_F(VirtualCameras, FollowsTheTargetAtTheOffsetAndLooksAtTheLookAtTarget) {
    GameObject& player = object("Player", {4, 0, 2});
    VirtualCamera& run = shot("Run", 10, {0, 0, 0});
    run.follow = Ref<GameObject>(&player);
    run.look_at = Ref<GameObject>(&player);
    run.follow_offset = {0, 8, -6};
    engine().step(dt);

    for (glm::vec3 at : {glm::vec3(5, 0, 3), glm::vec3(-2, 1, 7)}) {
        player.transform().set_position(at);
        run.follow_offset.y += 2;  // as a tween raising the camera would
        engine().step(dt);
        // In the first pass the offset is (0, 10, -6) by now, so the camera belongs at (5, 10, -3)
        // after a single step, without lag.
        const glm::vec3 expected = at + run.follow_offset;
        EXPECT_NEAR(glm::distance(camera().position(), expected), 0, 1e-4f);
        // Both vectors have length 1, so a dot product of 1 means the camera looks straight at the
        // player.
        EXPECT_NEAR(glm::dot(camera().forward(), glm::normalize(at - expected)), 1, 1e-5f);
    }

    scene().destroy_now(player);
    const CameraPose own{run.transform().position(), run.transform().rotation()};
    engine().step(dt);
    EXPECT_EQ(camera().position(), own.position)
        << "without targets the shot is the virtual camera's own pose";
}

}  // namespace
}  // namespace bi
