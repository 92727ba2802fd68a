// The order and conditions of the component hooks: created, enabled, play begins, the frame
// hooks, disabled, destroyed; guarded hooks; pause and focus.

#include "tests/platform/core/CoreTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Puts probes into a scene, changes and steps it, and compares the journal of hooks with the exact
// order expected. Reading the journal through `take` also empties it, so each expectation covers
// only what happened since the previous one. Enabling and disabling run their hooks at once, while
// play begins inside the next step and destruction waits for the end of a step. A `Scene::Build`
// holds back the hooks of what is created in it until the outermost build closes.
constexpr float dt = 0.02f;  // one fixed step per frame

using Lifecycle = CoreTest;

TEST_F(Lifecycle, ObjectGoesThroughTheHooksInOrder) {
    GameObject& a = scene().create("A");
    a.add_component<Probe>();
    EXPECT_THAT(take(), ElementsAre("A.created", "A.enabled"));
    engine.step(dt);
    // The fixed step of the first frame comes before play begins, so it is skipped.
    EXPECT_THAT(take(), ElementsAre("A.play", "A.frame", "A.late"));
    engine.step(dt);
    EXPECT_THAT(take(), ElementsAre("A.fixed", "A.frame", "A.late"));
    // Destroying only marks the object: nothing is journalled until the next step, which still
    // gives it all its frame hooks before disabling and destroying it.
    scene().destroy(a);
    EXPECT_THAT(take(), IsEmpty());
    engine.step(dt);
    EXPECT_THAT(take(), ElementsAre("A.fixed", "A.frame", "A.late", "A.disabled", "A.destroyed"));
    engine.step(dt);
    EXPECT_THAT(take(), IsEmpty());
}

// A component under an inactive parent gets no hooks, not even the created one, however many
// frames pass. The first activation creates it; later ones only enable it.
TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    GameObject& parent = scene().create("P");
    parent.set_active(false);
    GameObject& child = scene().create("C", &parent);
    child.add_component<Probe>();
    engine.run_frames(3, dt);
    EXPECT_THAT(take(), IsEmpty());
    parent.set_active(true);
    EXPECT_THAT(take(), ElementsAre("C.created", "C.enabled"));
    engine.step(dt);
    EXPECT_THAT(take("play"), ElementsAre("C"));
    parent.set_active(false);
    EXPECT_THAT(take(), ElementsAre("C.disabled"));
    parent.set_active(true);
    EXPECT_THAT(take(), ElementsAre("C.enabled"));  // created and play began once only
    engine.step(dt);
    EXPECT_THAT(take("play"), IsEmpty());
}

TEST_F(Lifecycle, DisabledComponentIsCreatedAndBeginsPlayWhenFirstEnabled) {
    Probe* p = nullptr;
    {
        // The build lets the component be switched off before it wakes, so it is created without
        // being enabled. Without one, `add_component` would enable it at once.
        Scene::Build build(scene());
        p = &scene().create("A").add_component<Probe>();
        p->set_enabled(false);
    }
    EXPECT_THAT(take(), ElementsAre("A.created"));
    engine.run_frames(2, dt);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_FALSE(p->is_active_and_enabled());
    p->set_enabled(true);
    EXPECT_THAT(take(), ElementsAre("A.enabled"));
    // No fixed hook appears, because the fixed step comes earlier in the frame than the beginning
    // of play.
    engine.step(dt);
    EXPECT_THAT(take(), ElementsAre("A.play", "A.frame", "A.late"));
}

TEST_F(Lifecycle, ComponentDisabledBeforePlayGetsNoFrameHooks) {
    GameObject& a = scene().create("A");
    Probe& p = a.add_component<Probe>();
    p.set_enabled(false);
    engine.run_frames(2, dt);
    EXPECT_THAT(take(), ElementsAre("A.created", "A.enabled", "A.disabled"));
    EXPECT_EQ(p.frames, 0);
    // Each switch runs its hook at once, but play begins a single time, in the step that finds the
    // component enabled.
    p.set_enabled(true);
    p.set_enabled(false);
    p.set_enabled(true);
    engine.step(dt);
    EXPECT_THAT(take(),
                ElementsAre("A.enabled", "A.disabled", "A.enabled", "A.play", "A.frame", "A.late"));
}

// The objects are created in the reverse of the expected order, so only the execution order, -10
// before the plain probe before 10, can produce the result. All three begin play before any of
// them gets a frame.
TEST_F(Lifecycle, PlayBeginsInExecutionOrderAcrossTheBatch) {
    scene().create("late").add_component<LateProbe>();
    scene().create("plain").add_component<Probe>();
    scene().create("early").add_component<EarlyProbe>();
    take();
    engine.step(dt);
    EXPECT_THAT(take(),
                ElementsAre("early.play", "plain.play", "late.play", "early.frame", "plain.frame",
                            "late.frame", "early.late", "plain.late", "late.late"));
}

TEST_F(Lifecycle, BuiltSceneWakesOnlyWhenTheBuildCloses) {
    // A component that looks for the other objects of its scene when it is created.
    struct Finder : Component {
        // Filled in by the created hook and checked after the build, to show that the whole scene
        // can be found before the first hook runs, even objects created later than this one.
        bool found_sibling = false, found_child = false;
        void on_created() override {
            found_sibling = scene().find("Second") != nullptr;
            found_child = scene().find("First/Child") != nullptr;
        }
    };
    Finder* finder = nullptr;
    {
        Scene::Build build(scene());
        GameObject& first = scene().create("First");
        finder = &first.add_component<Finder>();
        first.add_component<Probe>();
        {
            Scene::Build inner(scene());  // nested builds wake with the outermost
            scene().create("Child", &first).add_component<EarlyProbe>();
        }
        scene().create("Second").add_component<Probe>();
        EXPECT_EQ(scene().find("First"), nullptr);
        // Even a full step wakes nothing while the build is open.
        engine.step(dt);
        EXPECT_THAT(take(), IsEmpty());
    }
    EXPECT_TRUE(finder->found_sibling);
    EXPECT_TRUE(finder->found_child);
    // Waking follows the hierarchy, parent before child and then the next root, with created and
    // enabled paired per component. The child's earlier execution order has no effect here, but it
    // does put it first when play begins below.
    EXPECT_THAT(take(), ElementsAre("First.created", "First.enabled", "Child.created",
                                    "Child.enabled", "Second.created", "Second.enabled"));
    engine.step(dt);
    EXPECT_THAT(take("play"), ElementsAre("Child", "First", "Second"));
}

TEST_F(Lifecycle, CancelledBuildLeavesNoTrace) {
    GameObject& outside = scene().create("Outside");
    outside.add_component<Probe>();
    outside.transform().set_position({1, 2, 3});
    // The reference does not keep its object alive, so it reads as empty once the cancelled build
    // has thrown "A" away.
    Ref<GameObject> built_ref;
    {
        Scene::Build build(scene());
        GameObject& a = scene().create("A");
        a.transform().set_position({5, 0, 0});
        a.add_component<Probe>();
        scene().create("B", &a).add_component<Probe>();
        // Moves an object that is already awake under one that is not, so the journal shows it
        // disabled. Cancelling returns it to the roots, enabled again and at its old position,
        // rather than destroying it with its new parent.
        outside.transform().set_parent(&a.transform());
        built_ref = &a;
        build.cancel();
    }
    engine.step(dt);
    EXPECT_THAT(take(),
                ElementsAre("Outside.created", "Outside.enabled", "Outside.disabled",
                            "Outside.enabled", "Outside.play", "Outside.frame", "Outside.late"));
    EXPECT_FALSE(built_ref);
    EXPECT_EQ(scene().object_count(), 1u);
    EXPECT_THAT(scene().roots(), ElementsAre(&outside));
    EXPECT_EQ(outside.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtree) {
    GameObject& root = scene().create("R");
    GameObject& mid = scene().create("M", &root);
    GameObject& leaf = scene().create("L", &mid);
    for (GameObject* o : {&root, &mid, &leaf}) o->add_component<Probe>();
    // The leaf was created and enabled when its probe was added, and this disables it. That is why
    // deactivating the root gives no line for it, and why it is later enabled without being
    // created again.
    leaf.set_active(false);
    engine.step(dt);
    take();
    root.set_active(false);
    EXPECT_THAT(take(), ElementsAre("R.disabled", "M.disabled"));
    EXPECT_FALSE(leaf.active_in_hierarchy());
    leaf.set_active(true);  // still under an inactive parent
    EXPECT_THAT(take(), IsEmpty());
    root.set_active(true);
    EXPECT_THAT(take(), ElementsAre("R.enabled", "M.enabled", "L.enabled"));
}

TEST_F(Lifecycle, DestroyedHookOnlyForCreatedComponents) {
    GameObject& a = scene().create("A");
    a.set_active(false);
    a.add_component<Probe>();
    GameObject& b = scene().create("B");
    b.add_component<Probe>();
    // "A" was inactive when its probe was added, so the probe was never created and gets no
    // destroyed hook. Destroying "B" twice still disables and destroys it once.
    scene().destroy(a);
    scene().destroy(b);
    scene().destroy(b);
    engine.step(dt);
    EXPECT_THAT(take(), ElementsAre("B.created", "B.enabled", "B.play", "B.frame", "B.late",
                                    "B.disabled", "B.destroyed"));
}

TEST_F(Lifecycle, DestroyedComponentGoesAlone) {
    GameObject& a = scene().create("A");
    Probe& p = a.add_component<Probe>();
    // Both probes sit on "A" and write the same name, so the lines below come in pairs.
    EarlyProbe& q = a.add_component<EarlyProbe>();
    engine.step(dt);
    take();
    scene().destroy(p);
    // `EarlyProbe` derives from `Probe`, so looking for the base type finds it.
    EXPECT_EQ(a.get_component<Probe>(), &q);  // the doomed one is no longer found
    engine.step(dt);
    // The doomed probe still gets its full last frame; only the single disabled and destroyed
    // lines are its own end.
    EXPECT_THAT(take(), ElementsAre("A.fixed", "A.fixed", "A.frame", "A.frame", "A.late", "A.late",
                                    "A.disabled", "A.destroyed"));
    EXPECT_EQ(a.components().size(), 1u);
    engine.step(dt);
    EXPECT_THAT(take("frame"), ElementsAre("A"));
}

// Every hook is guarded: the failure is logged with the type, the object's path and the hook,
// and the components after the failing one still get theirs.
TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndPlayGoesOn) {
    // Four frames, then destroyed; the first frame's fixed step comes before play begins.
    struct Case {
        // The journal's word for the hook, which is also what makes the probe throw; `name` is the
        // function name expected in the log.
        const char* hook;
        const char* name;
        // Three frames plus the one in which the object is destroyed make 4, and the fixed hook
        // misses the first of them, leaving 3. The probe writes its line before throwing, so
        // failing calls are counted.
        long times;
    } cases[] = {{"created", "on_created", 1},   {"enabled", "on_enabled", 1},
                 {"play", "on_play_begins", 1},  {"frame", "on_frame", 4},
                 {"late", "on_late_frame", 4},   {"fixed", "on_fixed_frame", 3},
                 {"disabled", "on_disabled", 1}, {"destroyed", "on_destroyed", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hook);
        // The cases share one engine, so an older failure must not satisfy this case's check.
        engine.log().clear();
        GameObject* root = nullptr;
        GameObject* good = nullptr;
        {
            // `throw_in` has to be set before the created and enabled hooks run, and only an open
            // build delays them long enough.
            Scene::Build build(scene());
            root = &scene().create("Root");
            scene().create("Bad", root).add_component<Probe>().throw_in = c.hook;
            good = &scene().create("Good");
            good->add_component<Probe>();
        }
        engine.run_frames(3, dt);
        // Destroying the root takes "Bad" with it, which is how the child gets its disabled and
        // destroyed hooks.
        scene().destroy(*root);
        scene().destroy(*good);
        engine.step(dt);
        const auto lines = take();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Bad.") + c.hook), c.times);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Good.frame"), 4);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Good.destroyed"), 1);
        EXPECT_TRUE(engine.log().contains(std::string("Probe on 'Root/Bad' failed in ") + c.name +
                                          ": probe failure"));
    }
}

TEST_F(Lifecycle, PauseAndFocusReachLiveComponentsOnly) {
    GameObject& a = scene().create("A");
    // Failing on pause shows that "D" is still told after the failure, and that "A" itself still
    // hears the focus change.
    a.add_component<Probe>().throw_in = "pause";
    scene().create("B").add_component<Probe>().set_enabled(false);
    GameObject& c = scene().create("C");
    c.add_component<Probe>();
    c.set_active(false);
    scene().create("D").add_component<Probe>();
    take();
    engine.set_paused(true);
    engine.set_focused(false);
    EXPECT_THAT(take(), ElementsAre("A.pause", "D.pause", "A.blur", "D.blur"));
    EXPECT_TRUE(engine.log().contains("Probe on 'A' failed in on_application_pause"));
}

TEST_F(Lifecycle, ComponentEnabledDuringTheFrameUpdatesFromTheNextFrame) {
    struct Enabler : Component {
        std::vector<Component*> targets;
        void on_frame() override {
            for (Component* t : targets) t->set_enabled(true);
            // Clears the list so that the targets are enabled in one frame only.
            targets.clear();
        }
    };
    Enabler& enabler = scene().create("E").add_component<Enabler>();
    Probe& later = scene().create("Later").add_component<LateProbe>();
    Probe& same = scene().create("Same").add_component<Probe>();
    // Lets play begin for all three first, so that the missing frame below is due to the late
    // enabling and not to a pending start.
    engine.step(dt);
    later.set_enabled(false);
    same.set_enabled(false);
    enabler.targets = {&later, &same};
    take();
    engine.step(dt);
    // "Later" comes after the enabler in execution order, so its turn had not passed when it was
    // enabled; it still waits for the next frame.
    EXPECT_THAT(take("frame"), IsEmpty());
    engine.step(dt);
    // Execution order decides, not the order of enabling, which was "Later" first.
    EXPECT_THAT(take("frame"), ElementsAre("Same", "Later"));
}

TEST_F(Lifecycle, FrameHooksReachOnlyTypesThatHaveThem) {
    struct Quiet : Component {};
    struct Busy : Component {
        void on_frame() override {}
    };
    engine.registry().add<Quiet>("Quiet");
    engine.registry().add<Busy>("Busy");
    GameObject& a = scene().create("A");
    a.add_component<Quiet>();
    a.add_component<Busy>();
    engine.step(dt);
    // Only `Busy` is dispatched. Overriding the hook is what counts, even with an empty body.
    EXPECT_EQ(scene().frame_dispatch_size(), 1u);
}

}  // namespace
}  // namespace bi::test
