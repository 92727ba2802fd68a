// Scene objects: defaults, lookups by name, path and tag, component lookups, cloning a template,
// deferred destruction and objects kept across scene loads.

#include "tests/platform/core/CoreTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds small object trees by hand and compares what the scene returns with the addresses of the
// objects made, so a namesake in the wrong place fails the check. Cloning copies components
// through a registry, so a type must be registered there before its template is instantiated.
// destroy only marks an object, which leaves at the end of a frame or after its delay, while
// destroy_now takes it out at once; a Ref tests false once its object is gone. Tests of hooks step
// the engine and then read the journal with take, which also empties it.
constexpr float dt = 0.02f;

using Objects = CoreTest;

TEST_F(Objects, NewObjectDefaults) {
    GameObject& a = scene().create("A");
    EXPECT_EQ(a.name(), "A");
    EXPECT_EQ(a.tag(), "Untagged");
    EXPECT_TRUE(a.compare_tag("Untagged"));
    EXPECT_EQ(a.layer(), 0);
    EXPECT_TRUE(a.active_self());
    EXPECT_TRUE(a.active_in_hierarchy());
    EXPECT_FALSE(a.destroy_pending());
    EXPECT_EQ(&a.transform().game_object(), &a);
}

TEST_F(Objects, FindSeesActiveObjectsOnly) {
    GameObject& canvas = scene().create("Canvas");
    GameObject& start = scene().create("Start", &canvas);
    GameObject& play = scene().create("Play", &start);
    GameObject& hidden = scene().create("Hidden", &canvas);
    hidden.set_tag("Hider");
    hidden.set_active(false);
    GameObject& h1 = scene().create("H1");
    h1.set_tag("Hider");
    GameObject& h2 = scene().create("H2", &canvas);
    h2.set_tag("Hider");

    // A query without a slash matches a name at any depth, as "Play" does. One with a slash must
    // spell the whole way from a root: "Start/Play" fails because Start is not a root, and
    // "Canvas/Play" because it leaves out Start.
    struct Case {
        const char* query;
        GameObject* expected;
    } cases[] = {
        {"Canvas", &canvas},          {"Play", &play},
        {"Canvas/Start/Play", &play}, {"Canvas/Start", &start},
        {"Start/Play", nullptr},      {"Canvas/Play", nullptr},
        {"Hidden", nullptr},          {"Canvas/Hidden", nullptr},
        {"Nobody", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(scene().find(c.query), c.expected) << c.query;

    // Hidden got the tag before H1 did, but it is inactive, so H1 comes first. The list follows
    // creation order and reaches both roots and children.
    EXPECT_EQ(scene().find_with_tag("Hider"), &h1);
    EXPECT_THAT(scene().find_all_with_tag("Hider"), ElementsAre(&h1, &h2));
    EXPECT_EQ(scene().find_with_tag("Seeker"), nullptr);
    // Play keeps its own active flag, yet an inactive parent hides it from both forms of query.
    // Its path does not depend on that state and stays whole.
    start.set_active(false);
    EXPECT_EQ(scene().find("Canvas/Start/Play"), nullptr);
    EXPECT_EQ(scene().find("Play"), nullptr);
    EXPECT_EQ(play.path(), "Canvas/Start/Play");
}

TEST_F(Objects, ObjectAtSeesHiddenObjectsByPathFromARoot) {
    GameObject& canvas = scene().create("Canvas");
    GameObject& start = scene().create("Start", &canvas);
    GameObject& play = scene().create("Play", &start);
    GameObject& gone = scene().create("Gone", &canvas);
    start.set_active(false);
    // No frame is stepped after this, so Gone is still in the scene when the table is checked. A
    // pending destroy alone must make object_at return null, while being inactive, as Start is,
    // must not.
    scene().destroy(gone);
    struct Case {
        const char* path;
        GameObject* expected;
    } cases[] = {
        {"Canvas", &canvas}, {"Canvas/Start", &start}, {"Canvas/Start/Play", &play},
        {"Play", nullptr},   {"Start/Play", nullptr},  {"Canvas/Gone", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(scene().object_at(c.path), c.expected) << c.path;
    canvas.set_active(false);
    EXPECT_EQ(scene().object_at("Canvas/Start/Play"), &play) << "a hidden root is still a root";
}

// Neither marker is added to the registry or has a reflect, which does not matter for lookups but
// rules out copying.
struct Marker : Component {};
struct OtherMarker : Component {};

TEST_F(Objects, ComponentLookupsWalkTheHierarchyInOrder) {
    GameObject& root = scene().create("Root");
    GameObject& a = scene().create("A", &root);
    GameObject& a1 = scene().create("A1", &a);
    GameObject& b = scene().create("B", &root);
    // The markers are added in the order A1, B, Root, while the lookups below must give Root, A1,
    // B. The result thus follows the tree, a parent before its children, and not the order of
    // adding.
    Marker& on_a1 = a1.add_component<Marker>();
    Marker& on_b = b.add_component<Marker>();
    Marker& on_root = root.add_component<Marker>();
    OtherMarker& other = a.add_component<OtherMarker>();

    EXPECT_EQ(root.get_component<Marker>(), &on_root);
    EXPECT_EQ(root.get_component<OtherMarker>(), nullptr);
    // Asking for a base type matches components derived from it, so Component finds the Marker.
    EXPECT_EQ(root.get_component<Component>(), &on_root);
    EXPECT_EQ(root.get_component_in_children<Marker>(), &on_root);
    EXPECT_EQ(a.get_component_in_children<Marker>(), &on_a1);
    EXPECT_EQ(root.get_component_in_children<OtherMarker>(), &other);
    EXPECT_THAT(root.get_components_in_children<Marker>(), ElementsAre(&on_root, &on_a1, &on_b));
    // The search upwards starts at the object itself: A1 finds its own Marker before the one on
    // Root. OtherMarker sits on A, which is a parent of A1 but only a sibling of B, so B finds
    // none.
    EXPECT_EQ(a1.get_component_in_parent<OtherMarker>(), &other);
    EXPECT_EQ(a1.get_component_in_parent<Marker>(), &on_a1);
    EXPECT_EQ(b.get_component_in_parent<OtherMarker>(), nullptr);

    a.set_active(false);
    EXPECT_THAT(root.get_components_in_children<Marker>(), ElementsAre(&on_root, &on_b));
    EXPECT_THAT(root.get_components_in_children<Marker>(true),
                ElementsAre(&on_root, &on_a1, &on_b));
    // The inactive object is skipped even when the search starts from it; passing true takes in
    // inactive branches.
    EXPECT_EQ(a.get_component_in_children<Marker>(), nullptr);
    EXPECT_EQ(a.get_component_in_children<Marker>(true), &on_a1);

    // Moves B in front of A, so the marker on B now comes before the one on A1, which was found
    // first until here.
    b.transform().set_sibling_index(0);
    EXPECT_THAT(root.get_components_in_children<Marker>(true),
                ElementsAre(&on_root, &on_b, &on_a1));
}

// A template's component: fields of every kind, and references inside and outside the template.
struct Spawner : Component {
    int count = 0;
    std::string label;
    std::vector<float> weights;
    Ref<GameObject> target;
    Ref<Probe> probe;
    Ref<Spawner> peer;
    std::vector<Ref<GameObject>> others;
    // Missing from reflect, so a copy starts with the 0 given here whatever the template holds.
    int unregistered = 0;

    // Lists what a copy carries over. Plain values are copied as they are. A Ref to something
    // inside the template is turned to its counterpart in the copy, and a Ref to something outside
    // keeps its target. A new field that copies should keep has to be added here.
    static void reflect(TypeBuilder<Spawner>& t) {
        t.field("count", &Spawner::count);
        t.field("label", &Spawner::label);
        t.field("weights", &Spawner::weights);
        t.field("target", &Spawner::target);
        t.field("probe", &Spawner::probe);
        t.field("peer", &Spawner::peer);
        t.field("others", &Spawner::others);
    }
};

class Cloning : public CoreTest {
protected:
    // gtest builds a new fixture for each test, so Spawner is registered before any test body
    // makes a template with it.
    Cloning() { engine.registry().add<Spawner>("Spawner"); }
};

TEST_F(Cloning, CopiesTheTreeWithFieldsAndRemapsInnerReferences) {
    GameObject& outside = scene().create("Outside");
    GameObject& tpl = scene().create("Tpl");
    tpl.set_tag("Hider");
    tpl.set_layer(3);
    tpl.transform().set_local_position({1, 2, 3});
    tpl.transform().set_local_scale({2, 2, 2});
    GameObject& arm = scene().create("Arm", &tpl);
    GameObject& hand = scene().create("Hand", &arm);
    hand.set_active(false);
    arm.add_component<Marker>();  // not registered: cannot be copied, and must not shift the others
    Probe& arm_probe = arm.add_component<Probe>();
    arm_probe.throw_in = "nothing";
    Spawner& root_spawner = tpl.add_component<Spawner>();
    Spawner& arm_spawner = arm.add_component<Spawner>();
    arm_spawner.set_enabled(false);
    root_spawner.count = 7;
    root_spawner.label = "seven";
    root_spawner.weights = {0.5f, 0.25f};
    root_spawner.target = &hand;
    root_spawner.probe = &arm_probe;
    root_spawner.peer = &arm_spawner;
    // Elements of a list are remapped one by one: {outside, tpl} must come out as {outside, copy}.
    root_spawner.others = {Ref<GameObject>(&outside), Ref<GameObject>(&tpl)};
    root_spawner.unregistered = 9;
    // The two spawners now refer to each other. Whichever is copied first points at one whose copy
    // may not exist yet, so both references can only be right if remapping copes with that cycle.
    arm_spawner.peer = &root_spawner;
    // Drops earlier messages, so that "Cannot copy" below can only come from instantiate.
    engine.log().clear();

    GameObject& copy = scene().instantiate(tpl);
    EXPECT_TRUE(engine.log().contains("Cannot copy"));
    EXPECT_EQ(copy.name(), "Tpl");
    EXPECT_EQ(copy.tag(), "Hider");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(copy.transform().local_position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.transform().local_scale(), glm::vec3(2));
    GameObject* copy_arm =
        copy.transform().find("Arm") ? &copy.transform().find("Arm")->game_object() : nullptr;
    // ASSERT leaves the test on failure, which the lines below rely on, as they dereference these
    // results.
    ASSERT_NE(copy_arm, nullptr);
    ASSERT_NE(copy.transform().find("Arm/Hand"), nullptr);
    GameObject& copy_hand = copy.transform().find("Arm/Hand")->game_object();
    EXPECT_FALSE(copy_hand.active_self());
    EXPECT_EQ(copy_arm->get_component<Marker>(), nullptr);

    Spawner* s = copy.get_component<Spawner>();
    Spawner* s_arm = copy_arm->get_component<Spawner>();
    Probe* p_arm = copy_arm->get_component<Probe>();
    ASSERT_TRUE(s && s_arm && p_arm);
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->label, "seven");
    EXPECT_THAT(s->weights, ElementsAre(0.5f, 0.25f));
    EXPECT_EQ(s->unregistered, 0);  // only registered fields are copied
    EXPECT_EQ(p_arm->throw_in, "nothing");
    EXPECT_FALSE(s_arm->enabled());
    EXPECT_EQ(s->target.get(), &copy_hand);
    EXPECT_EQ(s->probe.get(), p_arm);
    EXPECT_EQ(s->peer.get(), s_arm);
    EXPECT_EQ(s_arm->peer.get(), s);
    ASSERT_EQ(s->others.size(), 2u);
    EXPECT_EQ(s->others[0].get(), &outside);
    EXPECT_EQ(s->others[1].get(), &copy);
    // The template is untouched.
    EXPECT_EQ(root_spawner.peer.get(), &arm_spawner);
    EXPECT_EQ(root_spawner.target.get(), &hand);
}

TEST_F(Cloning, CopyWakesWithItsFieldsInPlace) {
    struct Reader : Component {
        // Not registered, so the copy's value comes from its own on_created: 5 if the fields were
        // filled in first, 0 if the hook ran too early, and -1 if it did not run at all.
        int seen = -1;
        int count = 0;
        void on_created() override { seen = count; }
        static void reflect(TypeBuilder<Reader>& t) { t.field("count", &Reader::count); }
    };
    engine.registry().add<Reader>("Reader");
    GameObject& tpl = scene().create("Tpl");
    tpl.add_component<Reader>().count = 5;
    GameObject& parent = scene().create("Parent");
    // Moves the parent off the origin to tell world from local placement. The copy must stand at
    // (0, 1, 0) in the world; taken as a local position, that would put it at (10, 1, 0).
    parent.transform().set_position({10, 0, 0});
    GameObject& copy =
        scene().instantiate(tpl, glm::vec3(0, 1, 0), euler_degrees({0, 90, 0}), &parent);
    EXPECT_EQ(copy.get_component<Reader>()->seen, 5);
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_NEAR(glm::distance(copy.transform().position(), glm::vec3(0, 1, 0)), 0, 1e-5f);
    // A turn of 90 degrees about y points forward along +x. Comparing a distance with 1e-5 leaves
    // room for rounding.
    EXPECT_NEAR(glm::distance(copy.transform().forward(), glm::vec3(1, 0, 0)), 0, 1e-5f);
}

TEST_F(Cloning, CopyUnderTheTemplateItself) {
    GameObject& tpl = scene().create("Tpl");
    scene().create("Child", &tpl);
    // The copy becomes a child of the very tree being copied and must not contain itself. It has
    // one child, the template has two (Child and the copy), and the scene holds four objects: Tpl,
    // Child and a copy of each.
    GameObject& copy = scene().instantiate(tpl, &tpl);
    EXPECT_EQ(copy.transform().parent(), &tpl.transform());
    EXPECT_EQ(copy.transform().child_count(), 1u);
    EXPECT_EQ(tpl.transform().child_count(), 2u);
    EXPECT_EQ(scene().object_count(), 4u);
}

// A component whose Component base is not its first base.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
// With Listener as the first base, the Component part usually lies at another address than the
// Mixed object. Reaching a field from a Component pointer therefore needs a proper cast to Mixed;
// reusing the raw address would read and write the wrong memory.
struct Mixed : Listener, Component {
    int value = 0;
    Ref<GameObject> self;
    static void reflect(TypeBuilder<Mixed>& t) {
        t.field("value", &Mixed::value);
        t.field("self", &Mixed::self);
    }
};

TEST_F(Cloning, CopiesFieldsOfComponentsWithSeveralBases) {
    engine.registry().add<Mixed>("Mixed");
    GameObject& tpl = scene().create("Tpl");
    Mixed& m = tpl.add_component<Mixed>();
    m.value = 42;
    m.self = &tpl;
    m.heard = 3;
    GameObject& copy = scene().instantiate(tpl);
    Mixed* c = copy.get_component<Mixed>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 42);
    EXPECT_EQ(c->self.get(), &copy);
    // heard belongs to Listener and is not in reflect, so the 3 set on the template does not reach
    // the copy.
    EXPECT_EQ(c->heard, 0);
}

TEST_F(Objects, DestroyWaitsForTheEndOfTheFrame) {
    struct Killer : Component {
        Ref<GameObject> victim;
        bool saw_victim_after = false;
        void on_frame() override {
            // A Ref to a destroyed object tests false, so frames after the victim has gone stop
            // here and do not dereference it.
            if (!victim) return;
            scene().destroy(*victim);
            // Runs right after destroy in the same hook: the victim, its child and the child's
            // Probe must all still be reachable until the frame ends.
            saw_victim_after =
                bool(victim) && victim->get_component_in_children<Probe>() != nullptr;
        }
    };
    GameObject& victim = scene().create("Victim");
    GameObject& child = scene().create("Child", &victim);
    Ref<Probe> probe = &child.add_component<Probe>();
    Ref<GameObject> child_ref = &child;
    Killer& k = scene().create("Killer").add_component<Killer>();
    k.victim = &victim;
    engine.step(dt);
    EXPECT_TRUE(k.saw_victim_after);
    EXPECT_FALSE(k.victim);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.get(), nullptr);
    // Only Killer is left. The child went with its parent, and the child's Probe also left the
    // list of components that get frame calls.
    EXPECT_EQ(scene().object_count(), 1u);
    EXPECT_EQ(scene().frame_dispatch_size(), 1u);
}

// A tree whose objects are interleaved with others' in the scene's list (a child added later):
// destroying it takes out exactly its own, and the rest keep their order, which decides what a
// lookup by name finds first.
TEST_F(Objects, DestroyingATreeKeepsTheOthersInCreationOrder) {
    GameObject& a = scene().create("A");
    GameObject& a1 = scene().create("A1", &a);
    scene().create("A1a", &a1);
    GameObject& b = scene().create("B");
    GameObject& b_twin = scene().create("Twin", &b);
    GameObject& a_twin = scene().create("Twin", &a);
    GameObject& c = scene().create("C");
    GameObject& c_twin = scene().create("Twin", &c);
    std::vector<Ref<GameObject>> of_a = {&a, &a1, &a_twin};
    // A comes before B, but B's Twin was made before A's. Finding B's shows that the search goes
    // by creation and not by walking the tree.
    EXPECT_EQ(scene().find("Twin"), &b_twin);

    // Eight objects exist here. B takes its Twin along, leaving 6; A then takes A1, A1a and its
    // own Twin, leaving C and the last Twin.
    scene().destroy_now(b);
    EXPECT_EQ(scene().object_count(), 6u);
    EXPECT_EQ(scene().find("Twin"), &a_twin);
    scene().destroy_now(a);
    EXPECT_EQ(scene().object_count(), 2u);
    for (const auto& ref : of_a) EXPECT_FALSE(ref);
    EXPECT_EQ(scene().find("Twin"), &c_twin);
    EXPECT_EQ(scene().find("C/Twin"), &c_twin);
    EXPECT_EQ(scene().roots(), (std::vector<GameObject*>{&c}));
}

TEST_F(Objects, DestroyPendingIsVisibleAtOnce) {
    GameObject& a = scene().create("A");
    scene().destroy(a);
    EXPECT_TRUE(a.destroy_pending());
    // Made after the destroy call, and still valid: a pending object can be referred to until the
    // frame ends.
    Ref<GameObject> ref = &a;
    EXPECT_TRUE(ref);
    engine.step(dt);
    EXPECT_FALSE(ref);
}

TEST_F(Objects, DelayedDestroyCountsScaledTime) {
    GameObject& a = scene().create("A");
    Ref<GameObject> ref = &a;
    scene().destroy(a, 0.5f);
    engine.time().set_time_scale(0.5f);
    engine.run_frames(9, 0.1f);  // 0.45 scaled seconds
    EXPECT_TRUE(ref);
    // At scale 0 the countdown stands still: ten more frames add nothing to the 0.45 seconds
    // already counted.
    engine.time().set_time_scale(0);
    engine.run_frames(10, 0.1f);
    EXPECT_TRUE(ref);
    engine.time().set_time_scale(0.5f);
    // One frame at half speed adds 0.05 and brings the count to the 0.5 second delay.
    engine.run_frames(1, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Objects, RegisteringATypeAgainLeavesItsComponentsWorking) {
    Probe& old = scene().create("A").add_component<Probe>();
    // The Probe on A was made before these calls. It must keep its type name and still find "Ping"
    // by name afterwards, and the registry must end up with a single "Probe" entry.
    engine.registry().add<Probe>("Probe");
    engine.registry().add<Probe>("Probe");
    EXPECT_EQ(old.type_name(), "Probe");
    old.invoke("Ping", 0);
    engine.step(dt);
    EXPECT_THAT(take("Ping"), ElementsAre("A"));
    EXPECT_EQ(engine.registry().names(),
              (std::vector<std::string>{"EarlyProbe", "LateProbe", "Probe"}));
}

TEST_F(Objects, KeptObjectsSurviveASceneLoad) {
    std::vector<std::string> built;
    auto build = [&](const char* name) {
        // name is captured by value because the outer lambda's parameter is gone by the time the
        // scene is built.
        return [&, name](Engine& e, const std::shared_ptr<void>&, std::string&) {
            e.scene().create(name).add_component<Probe>();
            built.push_back(name);
            return true;
        };
    };
    engine.scenes().add(1, "one", nullptr, build("One"));
    engine.scenes().add(2, "two", nullptr, build("Two"));
    ASSERT_TRUE(engine.scenes().load_now(1));
    GameObject& keeper = scene().create("Keeper");
    GameObject& keeper_child = scene().create("KeeperChild", &keeper);
    keeper.keep_across_loads();
    keeper_child.keep_across_loads();  // refused: not a root
    EXPECT_TRUE(engine.log().contains("Only a root object"));
    Ref<GameObject> one = scene().find("One");
    Ref<GameObject> child = &keeper_child;
    // Lets the first scene settle, and the take after it empties the journal, so the lines read at
    // the end belong to the second load.
    engine.step(dt);
    take();
    engine.scenes().load(2);
    engine.step(dt);
    EXPECT_FALSE(one);
    // The child's own request was refused, so it survives only as part of Keeper's tree.
    EXPECT_TRUE(child);
    EXPECT_NE(scene().find("Keeper"), nullptr);
    EXPECT_NE(scene().find("Two"), nullptr);
    EXPECT_EQ(engine.scenes().active_index(), 2);
    // The old scene is gone before the new one wakes.
    auto lines = take();
    auto destroyed = std::find(lines.begin(), lines.end(), "One.destroyed");
    auto created = std::find(lines.begin(), lines.end(), "Two.created");
    EXPECT_LT(destroyed, created);
    // Needed beside the comparison above: if "Two.created" were missing, its iterator would be the
    // end, and a found "One.destroyed" would still compare as less.
    EXPECT_NE(created, lines.end());
}

TEST_F(Objects, FailedSceneBuildKeepsTheCurrentObjects) {
    engine.scenes().add(1, "broken", nullptr,
                        [](Engine& e, const std::shared_ptr<void>&, std::string& why) {
                            // Made before the build fails, so the load has to throw away a
                            // half-built scene. The second scene does the same and then fails by
                            // an exception.
                            e.scene().create("Half");
                            why = "missing file";
                            return false;
                        });
    engine.scenes().add(2, "throws", nullptr,
                        [](Engine& e, const std::shared_ptr<void>&, std::string&) -> bool {
                            e.scene().create("Half");
                            throw std::runtime_error("bad json");
                        });
    // Here the prepare step throws. The build function would report success, so the refusal has to
    // come from the prepare step alone.
    engine.scenes().add(
        3, "bad prepare",
        [](std::string&) -> std::shared_ptr<void> { throw std::runtime_error("no disk"); },
        [](Engine&, const std::shared_ptr<void>&, std::string&) { return true; });
    GameObject& a = scene().create("A");
    for (int index : {1, 2, 3}) {
        EXPECT_FALSE(engine.scenes().load_now(index));
        // Compares addresses: the same A must survive each failed load, not a new object of that
        // name. The count of 1 shows that nothing of the failed build stays behind for the next
        // round.
        EXPECT_EQ(scene().find("A"), &a);
        EXPECT_EQ(scene().find("Half"), nullptr);
        EXPECT_EQ(scene().object_count(), 1u);
    }
    EXPECT_TRUE(engine.log().contains("Scene 1 not loaded: missing file"));
    EXPECT_TRUE(engine.log().contains("Scene 2 not loaded: bad json"));
    EXPECT_TRUE(engine.log().contains("Scene 3 not loaded: no disk"));
}

}  // namespace
}  // namespace bi::test
