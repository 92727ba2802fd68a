// How colliders meet the rest of the engine: the registered types and their field names for
// scene files, copies made by instantiate, and a collider without physics installed.

#include "platform/core/ComponentRegistry.h"

#include <nlohmann/json.hpp>
#include "platform/core/ReadContext.h"
#include "platform/physics/MeshCollider.h"
#include "tests/platform/physics/PhysicsTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;

using ColliderTypes = PhysicsTest;

TEST_F(ColliderTypes, ReadTheirFieldsFromSceneFiles) {
    const std::pair<const char*, const char*> files[] = {
        {"BoxCollider", R"({"isTrigger": true, "center": [0, 1, 0], "size": [2, 3, 4]})"},
        {"SphereCollider", R"({"isTrigger": true, "center": [0, 1, 0], "radius": 2})"},
        {"CapsuleCollider",
         R"({"isTrigger": true, "center": [0, 1, 0], "radius": 0.3, "height": 1.8})"},
        {"MeshCollider", R"({"isTrigger": false})"},
        {"CharacterController",
         R"({"center": [0, 1, 0], "radius": 0.3, "height": 1.8, "stepOffset": 0.4,
                                    "slopeLimit": 50, "skinWidth": 0.05})"},
    };
    GameObject& o = scene().create("Holder");
    // Each component is made detached through its registry entry, filled from the JSON and
    // checked, and attached to the object last, so its values are already in place when it joins
    // the world.
    for (const auto& [type, text] : files) {
        SCOPED_TRACE(type);
        const TypeInfo* info = engine.registry().find(type);
        ASSERT_NE(info, nullptr);
        std::unique_ptr<Component> made = info->create();
        ReadContext ctx;
        EXPECT_TRUE(info->fields.read_object(info->owner_of(made.get()), Json::parse(text), ctx))
            << ctx.error();
        if (std::string_view(type) == "CapsuleCollider") {
            auto& c = static_cast<CapsuleCollider&>(*made);
            EXPECT_TRUE(c.is_trigger());
            EXPECT_EQ(c.center(), glm::vec3(0, 1, 0));
            EXPECT_FLOAT_EQ(c.radius(), 0.3f);
            EXPECT_FLOAT_EQ(c.height(), 1.8f);
        }
        if (std::string_view(type) == "CharacterController") {
            auto& c = static_cast<CharacterController&>(*made);
            EXPECT_FLOAT_EQ(c.step_offset(), 0.4f);
            EXPECT_FLOAT_EQ(c.slope_limit(), 50);
            EXPECT_FLOAT_EQ(c.skin_width(), 0.05f);
        }
        o.add_component(std::move(made));
    }
    // The table's five entries all end up on the one object, so five colliders are counted. The
    // character controller counts as one too. A new table entry changes this number.
    EXPECT_EQ(world.collider_count(), 5u);
}

TEST_F(ColliderTypes, CopiesCarryTheirShapeAndTriggerFlag) {
    // TriggerLog is the tests' own component, so it is registered here by hand. The copy is
    // expected to carry one and to log under its own name.
    engine.registry().add<TriggerLog>("TriggerLog");
    BoxCollider& spot = box("Spot", {0, 0, 0}, {1, 1, 1}, true);
    // The changed size is what makes the copy meet the hider. At x = 10 with a width of 6 it spans
    // 7 to 13 and holds the hider at 12; with the first width of 1 it would end at 10.5, short of
    // the capsule's side at 11.5. The original spans -3 to 3 and touches nothing.
    spot.set_size({6, 2, 2});
    capsule("Hider", {12, 0, 0});
    GameObject& copy = scene().instantiate(spot.game_object(), {10, 0, 0}, glm::quat(1, 0, 0, 0));
    copy.set_name("Copy");
    ASSERT_NE(copy.get_component<BoxCollider>(), nullptr);
    EXPECT_EQ(copy.get_component<BoxCollider>()->size(), glm::vec3(6, 2, 2));
    engine.run_frames(2, step_dt);
    // The copy's collider came last, so the hider's side hears first.
    EXPECT_THAT(take(), ElementsAre("Hider.enter(Copy)", "Copy.enter(Hider)"));
}

TEST_F(ColliderTypes, NonFinitePoseIsReportedOnceAndLeftOut) {
    CapsuleCollider& c = capsule("Lost", {0, 0, 0});
    box("Spot", {0, 0, 0}, {2, 2, 2}, true);
    engine.run_frames(2, step_dt);
    // Drops the enter events, so the list compared below holds just what follows the bad pose.
    take();
    c.transform().set_position({NAN, 0, 0});
    // Three frames with the same bad pose must give a single error, while each frame still brings
    // one pair of stay events, six lines in all.
    engine.run_frames(3, step_dt);
    EXPECT_EQ(engine.log().count(LogLevel::error), 1u);
    EXPECT_TRUE(engine.log().contains(
        "CapsuleCollider on 'Lost' has a position, rotation or scale that is not finite"));
    // It stays where it was last seen, still inside the spot.
    EXPECT_THAT(take(), ElementsAre("Lost.stay(Spot)", "Spot.stay(Lost)", "Lost.stay(Spot)",
                                    "Spot.stay(Lost)", "Lost.stay(Spot)", "Spot.stay(Lost)"));
}

TEST(ColliderWithoutPhysics, SaysSoOnceAndDoesNothing) {
    Engine engine(EngineOptions{.echo_log = false});
    GameObject& o = engine.scene().create("Crate");
    o.add_component<BoxCollider>();
    // Two frames, so that an error repeated per frame would raise the count above 1. The count is
    // read before the controller is added, because its ignored move logs a message too.
    engine.run_frames(2, step_dt);
    EXPECT_EQ(engine.log().count(LogLevel::error), 1u);
    EXPECT_TRUE(engine.log().contains(
        "on 'Crate' does nothing: physics is not installed (install_physics)"));
    o.add_component<CharacterController>().move({1, 0, 0});
    EXPECT_TRUE(
        engine.log().contains("CharacterController on 'Crate': move ignored, it is disabled or "
                              "physics is not installed"));
    EXPECT_EQ(o.transform().position(), glm::vec3(0));
}

}  // namespace
}  // namespace bi::test
