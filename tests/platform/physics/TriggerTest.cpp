// Trigger events: the enter / stay / leave sequence for the shapes the game uses, what
// disabling, deactivating and destroying deliver, pairs without a trigger, shape and trigger
// changes, the delivery order, and hooks that end pairs while events are being delivered.

#include <functional>

#include "tests/platform/physics/PhysicsTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Triggers = PhysicsTest;

// A mover crosses a unit volume at the origin along x, 0.25 a step. `reach` is how far from
// the volume's centre along x the two still overlap.
struct Crossing {
    const char* name;
    std::function<void(PhysicsTest&, GameObject&)> make_volume;  // at the origin
    std::function<void(PhysicsTest&, GameObject&)> make_mover;
    float reach;
    bool by_controller = false;
};

class TriggerSequence : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(TriggerSequence, EntersOnceStaysEachStepAndLeavesOnce) {
    const Crossing& c = GetParam();
    GameObject& volume = object("Volume", {0, 0, 0});
    c.make_volume(*this, volume);
    GameObject& mover = object("Mover", {-4.1f, 0, 0});
    c.make_mover(*this, mover);
    engine.step(step_dt);  // play begins

    std::vector<std::string> expected;
    bool inside = false;
    for (int k = 1; k <= 33; ++k) {
        const float x = -4.1f + 0.25f * float(k);
        if (c.by_controller)
            mover.get_component<CharacterController>()->move({0.25f, 0, 0});
        else
            mover.transform().set_position({x, 0, 0});
        engine.step(step_dt);
        const bool now = std::abs(x) <= c.reach;
        const char* what = now ? (inside ? "stay" : "enter") : (inside ? "leave" : nullptr);
        if (what) {
            expected.push_back(std::string("Volume.") + what + "(Mover)");
            expected.push_back(std::string("Mover.") + what + "(Volume)");
        }
        inside = now;
    }
    ASSERT_GT(expected.size(), 6u);
    EXPECT_THAT(take(), ElementsAreArray(expected));
    EXPECT_NEAR(mover.transform().position().x, -4.1f + 0.25f * 33, 1e-4f);
}

void trigger_box(PhysicsTest&, GameObject& o) {
    auto& b = o.add_component<BoxCollider>();
    b.set_size({2, 2, 2});
    b.set_trigger(true);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerSequence,
    ::testing::Values(
        Crossing{"SolidCapsuleThroughTriggerBox", trigger_box,
                 [](PhysicsTest&, GameObject& o) { o.add_component<CapsuleCollider>(); }, 1.5f},
        Crossing{"ControllerThroughTriggerBox", trigger_box,
                 [](PhysicsTest&, GameObject& o) { o.add_component<CharacterController>(); }, 1.5f,
                 true},
        Crossing{"TriggerCapsuleThroughTriggerBox", trigger_box,
                 [](PhysicsTest&, GameObject& o) {
                     o.add_component<CapsuleCollider>().set_trigger(true);
                 },
                 1.5f},
        Crossing{"TriggerSphereThroughSolidBox",
                 [](PhysicsTest&, GameObject& o) {
                     o.add_component<BoxCollider>().set_size({2, 2, 2});
                 },
                 [](PhysicsTest&, GameObject& o) {
                     auto& s = o.add_component<SphereCollider>();
                     s.set_radius(0.7f);
                     s.set_trigger(true);
                 },
                 1.7f},
        Crossing{"RotatedBoxThroughTriggerBox", trigger_box,
                 [](PhysicsTest&, GameObject& o) {
                     // A unit cube turned 45 degrees about y reaches sqrt(0.5) along x.
                     o.transform().set_euler_angles({0, 45, 0});
                     o.add_component<BoxCollider>();
                 },
                 1.7071f},
        Crossing{"CapsuleThroughTriggerSphereUnderScaledParent",
                 [](PhysicsTest&, GameObject& o) {
                     // The sphere's radius follows the parent's scale: 0.5 * 2.
                     GameObject& child = o.scene().create("Child", &o);
                     auto& s = child.add_component<SphereCollider>();
                     s.set_trigger(true);
                     o.transform().set_local_scale({2, 2, 2});
                     child.add_component<TriggerLog>();
                     child.set_name("Volume");
                     o.set_name("Holder");
                 },
                 [](PhysicsTest&, GameObject& o) { o.add_component<CapsuleCollider>(); }, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, PairsWithoutATriggerAndPairsOnOneObjectStaySilent) {
    capsule("Hider", {0, 0, 0});
    box("Wall", {0.5f, 0, 0}, {2, 2, 2}, false);
    GameObject& both = object("Both", {5, 0, 0});
    both.add_component<CapsuleCollider>();
    both.add_component<BoxCollider>().set_trigger(true);
    engine.run_frames(4, step_dt);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Triggers, EventsBeginAfterPlayBegins) {
    box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    capsule("Hider", {0, 0, 0});
    engine.step(step_dt);  // the fixed step comes before play begins
    EXPECT_THAT(take(), IsEmpty());
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Volume.enter(Hider)", "Hider.enter(Volume)"));
}

// What ending a collider's part delivers, for a hider standing in a volume: `act` ends it,
// `immediately` is what arrives before the next step, `with_step` what the next step brings,
// and `restore` (if any) undoes the act, after which the next step enters again.
struct Ending {
    const char* name;
    std::function<void(Scene&, GameObject& hider, GameObject& volume)> act;
    std::vector<std::string> immediately;
    std::vector<std::string> with_step;
    std::function<void(GameObject& hider, GameObject& volume)> restore;
};

class EndingTest : public PhysicsTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, DeliversLeaveByTheRule) {
    const Ending& e = GetParam();
    GameObject& volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true).game_object();
    GameObject& hider = capsule("Hider", {0, 0, 0}).game_object();
    engine.run_frames(2, step_dt);
    ASSERT_THAT(take(), ElementsAre("Volume.enter(Hider)", "Hider.enter(Volume)"));

    e.act(scene(), hider, volume);
    EXPECT_THAT(take(), ElementsAreArray(e.immediately));
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAreArray(e.with_step));
    engine.step(step_dt);
    EXPECT_THAT(take(), IsEmpty());
    if (e.restore) {
        e.restore(hider, volume);
        engine.step(step_dt);
        EXPECT_THAT(take(), ElementsAre("Volume.enter(Hider)", "Hider.enter(Volume)"));
    }
}

const std::vector<std::string> stays = {"Volume.stay(Hider)", "Hider.stay(Volume)"};
const std::vector<std::string> both_leave = {"Volume.leave(Hider)", "Hider.leave(Volume)"};

INSTANTIATE_TEST_SUITE_P(
    Rule, EndingTest,
    ::testing::Values(Ending{"DisablingTheHidersColliderTellsBothSidesAtOnce",
                             [](Scene&, GameObject& h, GameObject&) {
                                 h.get_component<CapsuleCollider>()->set_enabled(false);
                             },
                             both_leave,
                             {},
                             [](GameObject& h, GameObject&) {
                                 h.get_component<CapsuleCollider>()->set_enabled(true);
                             }},
                      Ending{"DisablingTheVolumesColliderTellsBothSidesAtOnce",
                             [](Scene&, GameObject&, GameObject& v) {
                                 v.get_component<BoxCollider>()->set_enabled(false);
                             },
                             both_leave,
                             {},
                             [](GameObject&, GameObject& v) {
                                 v.get_component<BoxCollider>()->set_enabled(true);
                             }},
                      Ending{"DeactivatingTheHiderTellsOnlyTheVolume",
                             [](Scene&, GameObject& h, GameObject&) { h.set_active(false); },
                             {"Volume.leave(Hider)"},
                             {},
                             [](GameObject& h, GameObject&) { h.set_active(true); }},
                      Ending{"DestroyingTheHidersColliderTellsBothSidesAtTheEndOfTheFrame",
                             [](Scene& s, GameObject& h, GameObject&) {
                                 s.destroy(*h.get_component<CapsuleCollider>());
                             },
                             {},
                             {stays[0], stays[1], both_leave[0], both_leave[1]},
                             nullptr},
                      Ending{"DestroyingTheHiderTellsOnlyTheVolumeAtTheEndOfTheFrame",
                             [](Scene& s, GameObject& h, GameObject&) { s.destroy(h); },
                             {},
                             {stays[0], stays[1], "Volume.leave(Hider)"},
                             nullptr},
                      Ending{"DestroyingTheVolumeNowTellsOnlyTheHider",
                             [](Scene& s, GameObject&, GameObject& v) { s.destroy_now(v); },
                             {"Hider.leave(Volume)"},
                             {},
                             nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, ShapeChangesTakeEffectAtOnce) {
    box("Volume", {0, 0, 0}, {2, 2, 2}, true);           // faces at 1
    CapsuleCollider& side = capsule("Side", {2, 0, 0});  // 0.5 short of the face
    CapsuleCollider& above = capsule("Above", {0, 3.5f, 5}, 0.5f, 2);
    above.set_center({0, 0, -5});  // bottom at 2.5
    engine.step(step_dt);
    engine.step(step_dt);
    EXPECT_THAT(take(), IsEmpty());

    side.set_radius(1.2f);
    // Queries see the new shape before any step.
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({2, 0, 5}, {0, 0, -1}, 10, hit));
    EXPECT_NEAR(hit.distance, 5 - 1.2f, 1e-3f);
    above.set_height(6);  // bottom at 0.5
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Volume.enter(Side)", "Side.enter(Volume)",
                                    "Volume.enter(Above)", "Above.enter(Volume)"));
    side.set_radius(0.5f);
    above.set_center({0, 1, -5});  // bottom at 1.5
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Volume.leave(Side)", "Side.leave(Volume)",
                                    "Volume.leave(Above)", "Above.leave(Volume)"));
}

TEST_F(Triggers, TurningATriggerOnAndOffStartsAndEndsThePairAtTheNextStep) {
    BoxCollider& crate = box("Crate", {0, 0, 0}, {2, 2, 2}, false);
    capsule("Hider", {0.5f, 0, 0});
    engine.run_frames(3, step_dt);
    EXPECT_THAT(take(), IsEmpty());
    crate.set_trigger(true);
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Crate.enter(Hider)", "Hider.enter(Crate)"));
    crate.set_trigger(false);
    EXPECT_THAT(take(), IsEmpty());
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Crate.leave(Hider)", "Hider.leave(Crate)"));
}

TEST_F(Triggers, LeavesComeBeforeEntersAndPairsGoInColliderOrder) {
    box("SpotA", {0, 0, 0}, {2, 2, 2}, true);
    box("SpotB", {10, 0, 0}, {2, 2, 2}, true);
    GameObject& hider = capsule("Hider", {0, 0, 0}).game_object();
    GameObject& seeker = capsule("Seeker", {10, 0, 0}).game_object();
    engine.run_frames(2, step_dt);
    EXPECT_THAT(take(), ElementsAre("SpotA.enter(Hider)", "Hider.enter(SpotA)",
                                    "SpotB.enter(Seeker)", "Seeker.enter(SpotB)"));
    // They swap places in one step.
    hider.transform().set_position({10, 0, 0});
    seeker.transform().set_position({0, 0, 0});
    engine.step(step_dt);
    EXPECT_THAT(take(),
                ElementsAre("SpotA.leave(Hider)", "Hider.leave(SpotA)", "SpotB.leave(Seeker)",
                            "Seeker.leave(SpotB)", "SpotA.enter(Seeker)", "Seeker.enter(SpotA)",
                            "SpotB.enter(Hider)", "Hider.enter(SpotB)"));
}

// Disables the collider it is told to catch when that one enters.
class Catcher : public TriggerLog {
public:
    Ref<Collider> target;
    void on_trigger_enter(Collider& other) override {
        TriggerLog::on_trigger_enter(other);
        if (&other == target.get()) other.set_enabled(false);
    }
};

TEST_F(Triggers, PairsEndedByAHookGetNoFurtherEvents) {
    GameObject& volume = scene().create("Volume");
    Catcher& catcher = volume.add_component<Catcher>();
    volume.add_component<BoxCollider>().set_trigger(true);
    capsule("Hider", {0, 0, 0});
    CapsuleCollider& other = capsule("Other", {0.2f, 0, 0});
    catcher.target = &other;
    engine.run_frames(2, step_dt);
    // Volume (the lower id) hears Other's enter first; disabling Other there ends the pair
    // before Other heard its enter, so Other hears nothing and Volume the leave at once.
    EXPECT_THAT(take(), ElementsAre("Volume.enter(Hider)", "Hider.enter(Volume)",
                                    "Volume.enter(Other)", "Volume.leave(Other)"));
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Volume.stay(Hider)", "Hider.stay(Volume)"));
}

}  // namespace
}  // namespace bi::test
