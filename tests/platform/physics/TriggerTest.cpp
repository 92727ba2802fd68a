// Trigger events: the enter / stay / leave sequence for the shapes the game uses, what
// disabling, deactivating and destroying deliver, pairs without a trigger, shape and trigger
// changes, the delivery order, and hooks that end pairs or destroy objects while events are being
// delivered.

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
    // Runs before the mover object is created, so the volume's collider gets the lower id and its
    // line comes first in each pair of expected lines.
    std::function<void(PhysicsTest&, GameObject&)> make_volume;  // at the origin
    std::function<void(PhysicsTest&, GameObject&)> make_mover;
    float reach;
    // Chooses how the test moves the object: a `move` of 0.25 on its CharacterController each
    // step, or else a direct set_position to the computed x.
    bool by_controller = false;
};

class TriggerSequence : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {};

// The expected list is built from geometry alone, by comparing |x| with `reach`, and matched
// against everything logged over the whole crossing. With a reach of 1.5 the mover is inside from
// k = 11 (x = -1.35) to k = 22 (x = 1.4): one enter, eleven stays and, at k = 23, one leave, which
// at two lines each makes 26 lines.
TEST_P(TriggerSequence, EntersOnceStaysEachStepAndLeavesOnce) {
    const Crossing& c = GetParam();
    GameObject& volume = object("Volume", {0, 0, 0});
    c.make_volume(*this, volume);
    GameObject& mover = object("Mover", {-4.1f, 0, 0});
    c.make_mover(*this, mover);
    // The step that begins play delivers no events, so it is spent while the mover is still far
    // outside.
    engine.step(step_dt);  // play begins

    std::vector<std::string> expected;
    bool inside = false;
    // 33 steps end at x = -4.1 + 8.25 = 4.15, past the reach of each case. Starting at -4.1
    // instead of -4 keeps the sampled positions off the boundaries: around 1.5 they are 1.4 and
    // 1.65, around 1.7 they are 1.65 and 1.9, so rounding does not decide whether a step counts as
    // inside.
    for (int k = 1; k <= 33; ++k) {
        const float x = -4.1f + 0.25f * float(k);
        if (c.by_controller)
            mover.get_component<CharacterController>()->move({0.25f, 0, 0});
        else
            mover.transform().set_position({x, 0, 0});
        engine.step(step_dt);
        const bool now = std::abs(x) <= c.reach;
        // `inside` still holds the previous step's answer here. In now and before is a stay, in
        // now but not before an enter, out now but in before a leave, and out both times expects
        // nothing.
        const char* what = now ? (inside ? "stay" : "enter") : (inside ? "leave" : nullptr);
        if (what) {
            expected.push_back(std::string("Volume.") + what + "(Mover)");
            expected.push_back(std::string("Mover.") + what + "(Volume)");
        }
        inside = now;
    }
    // Enter, one stay and leave make six lines, so more than six means the mover was inside for at
    // least three steps. Without this check an empty expectation would match an empty log.
    ASSERT_GT(expected.size(), 6u);
    EXPECT_THAT(take(), ElementsAreArray(expected));
    // For a controller the position is the sum of 33 moves, so reaching 4.15 also shows that the
    // volume did not hold it back on the way.
    EXPECT_NEAR(mover.transform().position().x, -4.1f + 0.25f * 33, 1e-4f);
}

// Size 2 puts the faces 1 from the centre. That is the 1 in the reach of the cases that use this
// box, for example 1 + 0.5 = 1.5 for a default capsule.
void trigger_box(PhysicsTest&, GameObject& o) {
    auto& b = o.add_component<BoxCollider>();
    b.set_size({2, 2, 2});
    b.set_trigger(true);
}

// Each reach is the volume's extent along x plus the mover's. The cases vary which side is the
// trigger, or make both triggers, and the test expects the same sequence from all of them.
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
                     // Two triggers form a pair as well, and each side is expected to hear the
                     // other just as it would a solid collider.
                     o.add_component<CapsuleCollider>().set_trigger(true);
                 },
                 1.5f},
        Crossing{"TriggerSphereThroughSolidBox",
                 [](PhysicsTest&, GameObject& o) {
                     o.add_component<BoxCollider>().set_size({2, 2, 2});
                 },
                 [](PhysicsTest&, GameObject& o) {
                     // Here the moving side is the trigger and the box is solid, yet Volume's line
                     // is still expected first: the order within a pair does not depend on which
                     // side is the trigger. The reach is 1 + 0.7.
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
                     // The scale changes after the sphere was added, so the collider has to follow
                     // a later change of its parent. Its radius becomes 1, and the capsule's 0.5
                     // brings the reach to 1.5.
                     o.transform().set_local_scale({2, 2, 2});
                     child.add_component<TriggerLog>();
                     // The expected lines name the object that owns the collider, so the child
                     // takes the name Volume and the parent gives it up. An event reported for the
                     // parent would appear as Holder and break the match.
                     child.set_name("Volume");
                     o.set_name("Holder");
                 },
                 [](PhysicsTest&, GameObject& o) { o.add_component<CapsuleCollider>(); }, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Two silent arrangements in one scene. Hider stands inside Wall, which spans x from -0.5 to 1.5,
// but neither is a trigger; Both carries a solid capsule and a trigger box that overlap on one
// object, placed at x = 5 so that it meets nothing else.
TEST_F(Triggers, PairsWithoutATriggerAndPairsOnOneObjectStaySilent) {
    capsule("Hider", {0, 0, 0});
    box("Wall", {0.5f, 0, 0}, {2, 2, 2}, false);
    GameObject& both = object("Both", {5, 0, 0});
    both.add_component<CapsuleCollider>();
    both.add_component<BoxCollider>().set_trigger(true);
    engine.run_frames(4, step_dt);
    EXPECT_THAT(take(), IsEmpty());
}

// The two overlap from the start. That the second step reports an enter and not a stay shows that
// the silent first step did not already count the pair.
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

// Starts from a pair that has already entered, then separates what the act delivers by itself from
// what the next step adds. Each `take` has to see exactly its own share, so an event that moves
// from one moment to the other fails the case.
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
    // One more quiet step shows that the leave is not repeated and that no stay follows it.
    engine.step(step_dt);
    EXPECT_THAT(take(), IsEmpty());
    // The destroying cases have no `restore`. After an object is destroyed its `hider` or `volume`
    // reference must not be used again, so such a case has to leave this null.
    if (e.restore) {
        e.restore(hider, volume);
        engine.step(step_dt);
        EXPECT_THAT(take(), ElementsAre("Volume.enter(Hider)", "Hider.enter(Volume)"));
    }
}

// Index 0 is Volume's line and index 1 Hider's; the cases below pick single lines by these
// positions.
const std::vector<std::string> stays = {"Volume.stay(Hider)", "Hider.stay(Volume)"};
const std::vector<std::string> both_leave = {"Volume.leave(Hider)", "Hider.leave(Volume)"};

// The rule the cases spell out: disabling a collider tells both sides at once, while deactivating
// or destroying an object tells only the other side. `destroy` waits for the end of the frame, so
// the next step still brings a stay before the leave, whereas `destroy_now` delivers the leave
// before it returns.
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
                                 // Only the collider goes and its object lives on, so Hider still
                                 // hears its own leave, unlike in the case that destroys the whole
                                 // object.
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

// Changes radius, height and centre on capsules that stay where they are, so each enter or leave
// can come only from the new shape. Side's events precede Above's because Side was created first.
TEST_F(Triggers, ShapeChangesTakeEffectAtOnce) {
    box("Volume", {0, 0, 0}, {2, 2, 2}, true);           // faces at 1
    CapsuleCollider& side = capsule("Side", {2, 0, 0});  // 0.5 short of the face
    CapsuleCollider& above = capsule("Above", {0, 3.5f, 5}, 0.5f, 2);
    // The centre offset cancels the object's z of 5, so the capsule hangs over the volume although
    // its object does not. With height 2 around y = 3.5 the bottom is at 2.5.
    above.set_center({0, 0, -5});  // bottom at 2.5
    engine.step(step_dt);
    // The first step only begins play; this second one is the first that could report an overlap.
    engine.step(step_dt);
    EXPECT_THAT(take(), IsEmpty());

    // The near side moves from 2 - 0.5 = 1.5 to 2 - 1.2 = 0.8, inside the face at 1.
    side.set_radius(1.2f);
    // Queries see the new shape before any step.
    RaycastHit hit;
    // The ray runs along -z through Side's centre from z = 5 and meets the surface at z = 1.2, a
    // distance of 3.8. With the old radius it would be 4.5.
    ASSERT_TRUE(world.raycast({2, 0, 5}, {0, 0, -1}, 10, hit));
    EXPECT_NEAR(hit.distance, 5 - 1.2f, 1e-3f);
    above.set_height(6);  // bottom at 0.5
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Volume.enter(Side)", "Side.enter(Volume)",
                                    "Volume.enter(Above)", "Above.enter(Volume)"));
    side.set_radius(0.5f);
    // The height is still 6, so raising the centre to y = 4.5 puts the bottom at 4.5 - 3 = 1.5,
    // clear of the face at 1.
    above.set_center({0, 1, -5});  // bottom at 1.5
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Volume.leave(Side)", "Side.leave(Volume)",
                                    "Volume.leave(Above)", "Above.leave(Volume)"));
}

// The two overlap throughout, so the trigger flag alone starts and ends the pair.
TEST_F(Triggers, TurningATriggerOnAndOffStartsAndEndsThePairAtTheNextStep) {
    BoxCollider& crate = box("Crate", {0, 0, 0}, {2, 2, 2}, false);
    capsule("Hider", {0.5f, 0, 0});
    engine.run_frames(3, step_dt);
    EXPECT_THAT(take(), IsEmpty());
    crate.set_trigger(true);
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Crate.enter(Hider)", "Hider.enter(Crate)"));
    // Unlike disabling the collider, this delivers nothing at once. The leave comes with the next
    // step, and both sides still hear it although the crate is no longer a trigger by then.
    crate.set_trigger(false);
    EXPECT_THAT(take(), IsEmpty());
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Crate.leave(Hider)", "Hider.leave(Crate)"));
}

// The creation order SpotA, SpotB, Hider, Seeker fixes the order of the pairs. After the swap the
// enters are SpotA with Seeker, then SpotB with Hider: the lower collider of each pair decides,
// since sorting by the other one would put Hider's pair first.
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
    // Both moves fall between two steps, so this single step has to end two pairs and start two
    // others.
    engine.step(step_dt);
    EXPECT_THAT(take(),
                ElementsAre("SpotA.leave(Hider)", "Hider.leave(SpotA)", "SpotB.leave(Seeker)",
                            "Seeker.leave(SpotB)", "SpotA.enter(Seeker)", "Seeker.enter(SpotA)",
                            "SpotB.enter(Hider)", "Hider.enter(SpotB)"));
}

// Registered types: one that takes its hooks from its base, one that overrides stay alone.
class InheritedLog : public TriggerLog {};
class StayOnly : public Component {
public:
    void on_trigger_stay(Collider& other) override {
        // Writes to the same journal that `take` reads, so these lines keep their place among
        // those of TriggerLog and the test can check the order between components.
        engine().system<TriggerJournal>()->lines.push_back(game_object().name() + ".only-stay(" +
                                                           other.game_object().name() + ")");
    }
};

// Volume carries StayOnly before InheritedLog, so its only-stay line comes before its stay line.
// Mover has StayOnly alone, which is why its enter and leave add no lines.
TEST_F(Triggers, RegisteredTypesHearExactlyTheHooksTheyOverride) {
    engine.registry().add<InheritedLog>("InheritedLog");
    engine.registry().add<StayOnly>("StayOnly");
    GameObject& volume = scene().create("Volume");
    volume.add_component<StayOnly>();
    volume.add_component<BoxCollider>().set_trigger(true);
    volume.add_component<InheritedLog>();
    GameObject& mover = scene().create("Mover");
    mover.transform().set_position({-3, 0, 0});
    mover.add_component<CapsuleCollider>();
    mover.add_component<StayOnly>();
    engine.step(step_dt);
    mover.transform().set_position({0, 0, 0});
    // The first of these frames delivers the enter, the second the stay.
    engine.run_frames(2, step_dt);
    mover.transform().set_position({3, 0, 0});
    engine.step(step_dt);
    EXPECT_THAT(take(),
                ElementsAre("Volume.enter(Mover)", "Volume.only-stay(Mover)", "Volume.stay(Mover)",
                            "Mover.only-stay(Volume)", "Volume.leave(Mover)"));
}

// Disables the collider it is told to catch when that one enters.
class Catcher : public TriggerLog {
public:
    Ref<Collider> target;
    void on_trigger_enter(Collider& other) override {
        // Logged before the collider is disabled, because disabling delivers the leave at once and
        // the journal would otherwise show the leave ahead of the enter.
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
    // Set before the first step, since the hook compares the entering collider with it during
    // delivery.
    catcher.target = &other;
    engine.run_frames(2, step_dt);
    // Volume (the lower id) hears Other's enter first; disabling Other there ends the pair
    // before Other heard its enter, so Other hears nothing and Volume the leave at once.
    EXPECT_THAT(take(), ElementsAre("Volume.enter(Hider)", "Hider.enter(Volume)",
                                    "Volume.enter(Other)", "Volume.leave(Other)"));
    // Other still stands in the volume, but its collider is disabled, so its pair neither stays
    // nor enters again; Hider's pair goes on undisturbed.
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAre("Volume.stay(Hider)", "Hider.stay(Volume)"));
}

// Destroys an object at once (its own or the other's) the first time its object hears `when`;
// a `LateLog` after it on the same object shows whether delivery went on to its components.
class Wrecker : public Component {
public:
    enum class When { enter, stay, leave };
    When when = When::enter;
    // True destroys the object the wrecker sits on, false the one on the far side of the pair.
    bool own_object = false;
    bool done = false;

    void on_trigger_enter(Collider& other) override { act(When::enter, other); }
    void on_trigger_stay(Collider& other) override { act(When::stay, other); }
    void on_trigger_leave(Collider& other) override { act(When::leave, other); }

private:
    void act(When hook, Collider& other) {
        if (done || hook != when) return;
        // Set before the destruction, which may delete this component and may itself deliver
        // leaves back to this object. The flag also limits the damage to one victim: when Volume
        // destroys the entering Hider, Other's enter follows in the same step and would otherwise
        // destroy Other too.
        done = true;
        GameObject& victim = own_object ? game_object() : other.game_object();
        victim.scene().destroy_now(victim);  // nothing of this may be touched after
    }
};

class LateLog : public Component {
public:
    void on_trigger_enter(Collider& other) override { note("late-enter", other); }
    void on_trigger_stay(Collider& other) override { note("late-stay", other); }
    void on_trigger_leave(Collider& other) override { note("late-leave", other); }

private:
    void note(const char* what, Collider& other) {
        engine().system<TriggerJournal>()->lines.push_back(game_object().name() + "." + what + "(" +
                                                           other.game_object().name() + ")");
    }
};

// Volume (a trigger, the lowest id) holds Hider and Other; the wrecker sits on `wrecker_on`.
// Three steps: the enters, then (Hider walking out, if `walks_out`) the next, then one more.
struct Wreck {
    const char* name;
    // Looked up by name with `object_at` once the three objects exist, so it has to be one of
    // Volume, Hider or Other.
    const char* wrecker_on;
    Wrecker::When when;
    bool own_object;
    bool walks_out;
    std::vector<std::string> first_step, second_step, third_step;
};

class WreckTest : public PhysicsTest, public ::testing::WithParamInterface<Wreck> {};

TEST_P(WreckTest, DestroyedObjectsAreNeverReachedAndTheRestGoOn) {
    const Wreck& w = GetParam();
    box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& hider = capsule("Hider", {0, 0, 0}).game_object();
    capsule("Other", {0.2f, 0, 0});
    GameObject& host = *scene().object_at(w.wrecker_on);
    Wrecker& wrecker = host.add_component<Wrecker>();
    wrecker.when = w.when;
    wrecker.own_object = w.own_object;
    // Added after the wrecker, so a missing late line shows that delivery stopped at the wrecker,
    // and a late line for another event shows that the object still hears the rest.
    host.add_component<LateLog>();
    engine.step(step_dt);  // play begins
    ASSERT_THAT(take(), IsEmpty());

    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAreArray(w.first_step));
    // Only a case whose first step leaves Hider alive may set `walks_out`, as the reference
    // dangles once Hider is destroyed. At x = 5 it is far beyond the 1.5 at which the two still
    // touch.
    if (w.walks_out) hider.transform().set_position({5, 0, 0});
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAreArray(w.second_step));
    engine.step(step_dt);
    EXPECT_THAT(take(), ElementsAreArray(w.third_step));
}

// The leaves caused by `destroy_now` arrive inside the hook that called it. When Hider destroys
// Volume on stay, Hider's leave and late-leave and then Other's leave follow its stay directly,
// with no late-stay in between, and the third step is empty because no trigger is left.
INSTANTIATE_TEST_SUITE_P(
    DuringDelivery, WreckTest,
    ::testing::Values(
        // The enter to Volume's later components stops with Hider gone; Hider hears nothing.
        Wreck{"VolumeDestroysTheEnteringHider",
              "Volume",
              Wrecker::When::enter,
              false,
              false,
              {"Volume.enter(Hider)", "Volume.leave(Hider)", "Volume.late-leave(Hider)",
               "Volume.enter(Other)", "Volume.late-enter(Other)", "Other.enter(Volume)"},
              {"Volume.stay(Other)", "Volume.late-stay(Other)", "Other.stay(Volume)"},
              {"Volume.stay(Other)", "Volume.late-stay(Other)", "Other.stay(Volume)"}},
        Wreck{"HiderDestroysItselfOnEnter",
              "Hider",
              Wrecker::When::enter,
              true,
              false,
              {"Volume.enter(Hider)", "Hider.enter(Volume)", "Volume.leave(Hider)",
               "Volume.enter(Other)", "Other.enter(Volume)"},
              {"Volume.stay(Other)", "Other.stay(Volume)"},
              {"Volume.stay(Other)", "Other.stay(Volume)"}},
        // Volume's other pair ends with it: no stay for Other, only its leave.
        Wreck{"HiderDestroysTheVolumeOnStay",
              "Hider",
              Wrecker::When::stay,
              false,
              false,
              {"Volume.enter(Hider)", "Hider.enter(Volume)", "Hider.late-enter(Volume)",
               "Volume.enter(Other)", "Other.enter(Volume)"},
              {"Volume.stay(Hider)", "Hider.stay(Volume)", "Hider.leave(Volume)",
               "Hider.late-leave(Volume)", "Other.leave(Volume)"},
              {}},
        // Hider walks out on the second step; its leave finds it destroyed by Volume's.
        Wreck{"VolumeDestroysTheLeavingHider",
              "Volume",
              Wrecker::When::leave,
              false,
              true,
              {"Volume.enter(Hider)", "Volume.late-enter(Hider)", "Hider.enter(Volume)",
               "Volume.enter(Other)", "Volume.late-enter(Other)", "Other.enter(Volume)"},
              {"Volume.leave(Hider)", "Volume.stay(Other)", "Volume.late-stay(Other)",
               "Other.stay(Volume)"},
              {"Volume.stay(Other)", "Volume.late-stay(Other)", "Other.stay(Volume)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bi::test
