/*
 * Writes small JSON scenes and templates into a temporary content folder, loads them, and checks
 * the objects, fields and references that come out or the error line that is given instead. Some
 * tests call the loader directly; others register files under scene indices and go through the
 * engine's scene manager, which also covers repeated and asynchronous loads. Probe supplies fields
 * of many kinds for the files to fill, and Witness records the order of waking and of play
 * beginning. Witness keeps its record in a static list that outlives a test, so the tests that
 * register it empty that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace bi {
namespace {

enum class Mood { Calm, Angry };

}  // namespace

// Gives the loader the names a file may use for a Mood. The position in the list is the
// enumerator's value, so the order must follow the enum: "Angry" is at index 1 and stands for
// Mood::Angry.
template <>
struct EnumNames<Mood> {
    static constexpr const char* const names[] = {"Calm", "Angry"};
    // Follows the list's length, and so sets the highest integer accepted: two names allow 0 and
    // 1, which is the range quoted in the errors for the values 2 and -1.
    static constexpr size_t count = std::size(names);
};

namespace {

// A component with a field for each kind of value these scenes write: numbers, text, a colour, an
// enum, references to an object and to a component, and a list of references.
struct Probe : Component {
    int count = 0;
    float speed = 1;
    std::string label;
    Color tint{1};
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<Ref<GameObject>> list;
    Mood mood = Mood::Calm;
    // Left out of reflect(), so a scene file can't set it; its value comes from on_created()
    // alone.
    bool target_set_when_created = false;

    // Notes whether the reference was already filled at the moment of waking. Looking at target
    // after the load could not tell that, because by then it is resolved either way.
    void on_created() override { target_set_when_created = bool(target); }
    // The strings are the keys a scene file uses. A key that isn't listed here, such as "sped",
    // makes the load fail as an unknown field.
    static void reflect(TypeBuilder<Probe>& t) {
        t.field("count", &Probe::count);
        t.field("speed", &Probe::speed);
        t.field("label", &Probe::label);
        t.field("tint", &Probe::tint);
        t.field("target", &Probe::target);
        t.field("partner", &Probe::partner);
        t.field("list", &Probe::list);
        t.field("mood", &Probe::mood);
    }
};

// Gives each test its own engine and its own content folder. A test writes its files first and
// then loads them by paths relative to that folder.
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test so that tests don't share files. For a parameterised test
        // the name holds a slash, as in "KeepTheLastWrite/template_alone", which makes the folder
        // a nested one.
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("scene_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Nothing is deleted when a test ends, so files from an earlier run may still lie here.
        // They have to go first, or a template that should be missing could be found.
        std::filesystem::remove_all(root_);
        // Creates the missing parents too, which the nested folder of a parameterised test needs.
        // The templates folder must exist before write() is used, since a file stream doesn't
        // create folders.
        std::filesystem::create_directories(root_ / "templates");
        EngineOptions options;
        options.content_root = root_;
        options.echo_log = false;
        engine_ = std::make_unique<Engine>(options);
        // Has to come before any load: a "type" that isn't registered is refused as an unknown
        // component.
        engine_->registry().add<Probe>("Probe");
    }
    // Replaces the file if it exists. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the loader is called.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(root_ / path) << text;
    }
    Engine& engine() { return *engine_; }

    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SceneFiles, BuildsObjectsFieldsReferencesAndTemplateInstances) {
    // Paths inside a template start at its own root: "Hat" is the root's child and "." is the root
    // itself. Placing the template twice therefore has to give two separate sets of references.
    write("templates/bot.json", R"({
        "name": "Bot", "tag": "Player",
        "components": [ { "type": "Probe", "target": "Hat", "partner": "." } ],
        "children": [ { "name": "Hat", "position": [0, 2, 0] } ] })");
    // The Managers object refers to "Bots/Second/Hat", which comes later in the file and exists
    // only once a template has been placed, so references can't be resolved in the order they are
    // read. Second also changes its instance in two ways: through its own components and through
    // an override addressed by the path "Hat".
    write("level.json", R"({ "objects": [
        { "name": "Managers", "layer": 3, "components": [
            { "type": "Probe", "count": 7, "speed": 2.5, "label": "hello", "tint": "#FF000080",
              "target": "Bots/Second/Hat", "list": ["Bots", "Managers"] } ] },
        { "name": "Bots", "children": [
            { "template": "templates/bot.json", "name": "First", "position": [1, 0, 0] },
            { "template": "templates/bot.json", "name": "Second", "position": [2, 0, 0],
              "components": [ { "type": "Probe", "count": 3 } ],
              "overrides": { "Hat": { "active": false } } } ] } ] })");

    std::string why;
    ASSERT_TRUE(SceneLoader::load(engine(), "level.json", why)) << why;

    GameObject* managers = engine().scene().find("Managers");
    ASSERT_NE(managers, nullptr);
    auto* probe = managers->get_component<Probe>();
    EXPECT_EQ(managers->layer(), 3);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "hello");
    // The last two digits of #FF000080 are the alpha: hexadecimal 80 is 128, so the result is 128
    // / 255, about 0.502.
    EXPECT_NEAR(probe->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(probe->list.size(), 2u);
    EXPECT_TRUE(probe->target_set_when_created) << "references resolve before any object wakes";
    EXPECT_EQ(probe->target->path(), "Bots/Second/Hat");

    GameObject* first = engine().scene().find("Bots/First");
    GameObject* second = engine().scene().find("Bots/Second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->tag(), "Player");
    auto* p1 = first->get_component<Probe>();
    auto* p2 = second->get_component<Probe>();
    EXPECT_EQ(p1->target->transform().parent(), &first->transform())
        << "each instance points into itself";
    EXPECT_EQ(p2->target->transform().parent(), &second->transform());
    // A reference to a component names the object that carries it, so "." yields the Probe on the
    // instance's own root.
    EXPECT_EQ(p1->partner.get(), p1);
    EXPECT_EQ(p2->count, 3) << "placement fields change the template's component";
    // The placement's Probe entry is merged into the one from the template; a second Probe here
    // would mean it had been added beside it.
    EXPECT_EQ(second->get_components<Probe>().size(), 1u);
    EXPECT_FALSE(p2->target->active_self());
    // Hat keeps its local position (0, 2, 0) under First at (1, 0, 0), which puts it at (1, 2, 0)
    // in the world.
    EXPECT_FLOAT_EQ(p1->target->transform().position().x, 1.f);
    EXPECT_FLOAT_EQ(p1->target->transform().position().y, 2.f);
}

struct BadFile {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and must be unique within the table.
    const char* name;
    // An owning string, because some cases build their text at run time, such as the one with
    // 20000 brackets.
    std::string scene;
    const char* expected;  // a fragment of the one error line
};

class BadSceneFiles : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFiles, AreRefusedWholeWithOneLine) {
    // This template lists itself as its child, so expanding it would never end; the loader has to
    // notice the cycle.
    write("templates/loop.json",
          R"({ "name": "Loop", "children": [ { "template": "templates/loop.json" } ] })");
    write("templates/broken.json",
          R"({ "name": "Broken", "components": [ { "type": "Probe", "count": "x" } ] })");
    // Ten children at each of eight levels: 10^8 objects.
    for (int level = 0; level < 8; ++level) {
        // The files fan0 to fan6 list ten children each and fan7 lists none. Placing fan0 would
        // thus make 1 + 10 + 100 and so on up to 10^7, together 11,111,111 objects, from eight
        // short files and far above the limit of 100000.
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + "{ \"template\": \"templates/fan" +
                        std::to_string(level + 1) + ".json\" }";
        write("templates/fan" + std::to_string(level) + ".json",
              "{ \"name\": \"Fan\", \"children\": [ " + (level < 7 ? children : "") + " ] }");
    }
    // Stands in the scene before the load, so the count of 1 below shows two things at once: the
    // refused file added nothing, and what was there is untouched.
    engine().scene().create("Survivor");
    write("bad.json", GetParam().scene);

    std::string why;
    EXPECT_FALSE(SceneLoader::load(engine(), "bad.json", why));
    // Only a fragment is compared, so a case can leave out the parts of the message it doesn't
    // care about. Where a place is given, it is the file followed by a path into the JSON, as in
    // /objects/0/components/0/sped, or by a line number when the text itself can't be parsed.
    EXPECT_NE(why.find(GetParam().expected), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
    EXPECT_EQ(engine().scene().object_count(), 1u) << "nothing half-built is left";
    EXPECT_NE(engine().scene().find("Survivor"), nullptr);
}

// Several numbers sit just past a type's range. 4294967297 is 2^32 + 1 and would turn into 1 if
// cut down to 32 bits. 1e300 and -1e39 fit a double but not a float, whose limit is about 3.4e38.
// 1e999 doesn't even fit a double, so it fails while the text is being parsed and is reported by
// its line, the second. The layer value is the smallest 64-bit integer, which can be read but is
// no valid layer.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadSceneFiles,
    ::testing::Values(
        BadFile{"malformed", "{ \"objects\": [ { \"name\": \"A\", } ] }", "bad.json:1:"},
        BadFile{"unknown_component",
                R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                "bad.json: /objects/0/components/0/type: unknown component \"Nope\""},
        BadFile{"unknown_field",
                R"({ "objects": [ { "components": [ { "type": "Probe", "sped": 1 } ] } ] })",
                "bad.json: /objects/0/components/0/sped: unknown field \"sped\""},
        BadFile{"wrong_type",
                R"({ "objects": [ { "components": [ { "type": "Probe", "speed": "fast" } ] } ] })",
                "bad.json: /objects/0/components/0/speed: expected a number"},
        BadFile{
            "dangling_reference",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "target": "A/Missing" } ] } ] })",
            "bad.json: /objects/0/components/0/target: no object at \"A/Missing\""},
        BadFile{
            "reference_without_component",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Probe", "partner": "B" } ] },
                                  { "name": "B" } ] })",
            "\"B\" has no component of the referenced type"},
        BadFile{"unknown_key", R"({ "objects": [ { "name": "A", "colour": 1 } ] })",
                "bad.json: /objects/0/colour: unknown key \"colour\""},
        BadFile{"missing_template", R"({ "objects": [ { "template": "templates/none.json" } ] })",
                "templates/none.json: file not found"},
        BadFile{"template_cycle", R"({ "objects": [ { "template": "templates/loop.json" } ] })",
                "places itself"},
        BadFile{"error_inside_template",
                R"({ "objects": [ { "template": "templates/broken.json" } ] })",
                "templates/broken.json: /components/0/count: expected an integer"},
        BadFile{"path_outside_content", R"({ "objects": [ { "template": "../etc/passwd" } ] })",
                "inside the content folder"},
        BadFile{"not_a_scene", R"([1, 2, 3])", "a scene file holds an object"},
        BadFile{
            "enum_value_out_of_range",
            R"({ "objects": [ { "components": [ { "type": "Probe", "mood": 2 } ] } ] })",
            "bad.json: /objects/0/components/0/mood: expected a name or an integer from 0 to 1"},
        BadFile{"negative_enum_value",
                R"({ "objects": [ { "components": [ { "type": "Probe", "mood": -1 } ] } ] })",
                "/mood: expected a name or an integer from 0 to 1"},
        BadFile{
            "integer_out_of_range",
            R"({ "objects": [ { "components": [ { "type": "Probe", "count": 4294967297 } ] } ] })",
            "/count: integer out of range (-2147483648 to 2147483647)"},
        BadFile{"layer_out_of_range",
                R"({ "objects": [ { "name": "A", "layer": -9223372036854775808 } ] })",
                "bad.json: /objects/0/layer: integer out of range"},
        BadFile{"float_out_of_range",
                R"({ "objects": [ { "components": [ { "type": "Probe", "speed": 1e300 } ] } ] })",
                "/speed: number out of range"},
        BadFile{"vector_element_out_of_range",
                R"({ "objects": [ { "name": "A", "position": [0, -1e39, 0] } ] })",
                "/objects/0/position: number out of range"},
        BadFile{"number_beyond_double", "{ \"objects\": [\n  { \"position\": [1e999, 0, 0] } ] }",
                "bad.json:2:"},
        BadFile{"nested_too_deep",
                "{ \"objects\": [ " + std::string(20000, '[') + std::string(20000, ']') + " ] }",
                "bad.json:1:78: nested deeper than 64 levels"},
        BadFile{"children_nested_too_deep",
                [] {
                    // Both depth cases close every bracket they open, so depth is the only reason
                    // to refuse them. With plain arrays, the object and its "objects" list take
                    // levels 1 and 2 and the brackets start at column 16; 62 of them reach level
                    // 64 at column 77, and the next one, at column 78, is too deep.
                    std::string s = "{ \"objects\": [ ";
                    // Each turn opens an object and an array, so two levels at a time: after 31
                    // turns the depth is 2 + 62 = 64, and the next brace goes past the limit.
                    for (int i = 0; i < 20000; ++i) s += "{ \"children\": [ ";
                    for (int i = 0; i < 20000; ++i) s += "] }";
                    return s + " ] }";
                }(),
                "nested deeper than 64 levels"},
        BadFile{"too_many_objects", R"({ "objects": [ { "template": "templates/fan0.json" } ] })",
                "makes more than 100000 objects"}),
    [](const auto& info) { return std::string(info.param.name); });

// A field written twice keeps its last value, references included, wherever the writes come
// from: the template, an override of the placed root, the placement's components (read last).
struct LastWrite {
    const char* name;
    const char* scene;
    const char* target;             // the path Bot's target holds, "" for empty
    std::vector<std::string> list;  // the paths Bot's list holds
};

class FieldsWrittenTwice : public SceneFiles, public ::testing::WithParamInterface<LastWrite> {};

TEST_P(FieldsWrittenTwice, KeepTheLastWrite) {
    // The template writes both fields first. A case that writes neither shows these values,
    // "Bot/Hat" and then "Bot/Hat" with "Bot"; the other cases show what a later write changes and
    // that the field they don't mention stays.
    write(
        "templates/bot.json",
        R"({ "name": "Bot", "components": [ { "type": "Probe", "target": "Hat", "list": ["Hat", "."] } ],
        "children": [ { "name": "Hat" } ] })");
    write("level.json", GetParam().scene);
    std::string why;
    ASSERT_TRUE(SceneLoader::load(engine(), "level.json", why)) << why;
    // No placement gives a name of its own, so the object is found under the template's name.
    auto* probe = engine().scene().find("Bot")->get_component<Probe>();
    EXPECT_EQ(probe->target ? probe->target->path() : "", GetParam().target);
    std::vector<std::string> list;
    // An empty reference is kept as "" rather than skipped, so a list that has the right length
    // but an unresolved entry fails the comparison.
    for (const auto& r : probe->list) list.push_back(r ? r->path() : "");
    EXPECT_EQ(list, GetParam().list);
}

// A later list replaces the earlier one and isn't appended to it: ["Sign"] leaves one entry where
// the template had two. In the third case the root override writes ["Post"] and the components
// then write three entries, of which the repeated "Sign" must survive. Null empties a reference
// and [] empties a list, which differs from leaving the key out.
INSTANTIATE_TEST_SUITE_P(
    Loader, FieldsWrittenTwice,
    ::testing::Values(LastWrite{"template_alone",
                                R"({ "objects": [ { "template": "templates/bot.json" } ] })",
                                "Bot/Hat",
                                {"Bot/Hat", "Bot"}},
                      LastWrite{"placement_sets_the_template_list_again",
                                R"({ "objects": [ { "name": "Sign" },
                     { "template": "templates/bot.json", "components": [ { "type": "Probe", "list": ["Sign"] } ] } ] })",
                                "Bot/Hat",
                                {"Sign"}},
                      LastWrite{"components_and_root_override_set_one_list",
                                R"({ "objects": [ { "name": "Sign" }, { "name": "Post" },
                     { "template": "templates/bot.json",
                       "components": [ { "type": "Probe", "list": ["Sign", "Post", "Sign"] } ],
                       "overrides": { ".": { "components": [ { "type": "Probe", "list": ["Post"] } ] } } } ] })",
                                "Bot/Hat",
                                {"Sign", "Post", "Sign"}},
                      LastWrite{"placement_overrides_a_reference",
                                R"({ "objects": [ { "name": "Sign" },
                     { "template": "templates/bot.json", "components": [ { "type": "Probe", "target": "Sign" } ] } ] })",
                                "Sign",
                                {"Bot/Hat", "Bot"}},
                      LastWrite{"placement_clears_a_reference",
                                R"({ "objects": [ { "template": "templates/bot.json",
                       "components": [ { "type": "Probe", "target": null, "list": [] } ] } ] })",
                                "",
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, SceneLoadReplacesEverythingButKeptObjectsAndRefusesBadScenes) {
    write("a.json", R"({ "objects": [ { "name": "FromA" } ] })");
    write("b.json", R"({ "objects": [ { "name": "FromB" } ] })");
    write("bad.json",
          R"({ "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })");
    // Links an index to a file for the scene manager. The broken file is registered like the
    // others, and its refusal is expected only when index 2 is loaded.
    SceneLoader::register_scene(engine(), 0, "a.json");
    SceneLoader::register_scene(engine(), 1, "b.json");
    SceneLoader::register_scene(engine(), 2, "bad.json");

    ASSERT_TRUE(engine().scenes().load_now(0));
    // Created after scene 0 is loaded and marked at once, so the next load spares it while FromA,
    // which has no mark, goes away.
    engine().scene().create("Kept").keep_across_loads();
    ASSERT_TRUE(engine().scenes().load_now(1));
    EXPECT_EQ(engine().scene().find("FromA"), nullptr);
    EXPECT_NE(engine().scene().find("FromB"), nullptr);
    EXPECT_NE(engine().scene().find("Kept"), nullptr);

    // The old scene may be given up only once the new file has proved usable; otherwise this
    // failure would leave an empty scene, with FromB gone.
    EXPECT_FALSE(engine().scenes().load_now(2));
    EXPECT_NE(engine().scene().find("FromB"), nullptr) << "a refused scene leaves the current one";
    EXPECT_EQ(engine().scenes().active_index(), 1);
    EXPECT_TRUE(engine().log().contains("Scene 2 not loaded: bad.json"));
}

// A scene loaded again is read again only when one of its files changed; a file edited or
// removed in between is what the next load shows.
TEST_F(SceneFiles, LoadingAgainSeesEveryFileAsItIsNow) {
    write("templates/sign.json", R"({ "name": "Sign" })");
    write("a.json", R"({ "objects": [ { "template": "templates/sign.json" } ] })");
    SceneLoader::register_scene(engine(), 0, "a.json");
    ASSERT_TRUE(engine().scenes().load_now(0));
    // Nothing has changed since the first load, so this one may use what was kept, and it must
    // still produce the Sign.
    ASSERT_TRUE(engine().scenes().load_now(0));
    EXPECT_NE(engine().scene().find("Sign"), nullptr);

    // Only the template changes here and a.json stays as it was, so looking at the scene file
    // alone would miss the edit.
    write("templates/sign.json", R"({ "name": "Sign", "children": [ { "name": "Arrow" } ] })");
    ASSERT_TRUE(engine().scenes().load_now(0));
    EXPECT_NE(engine().scene().find("Sign/Arrow"), nullptr) << "the edited template";

    // Now only the scene file changes. The new name comes from it, while Arrow still comes from
    // the template as edited before.
    write("a.json",
          R"({ "objects": [ { "template": "templates/sign.json", "name": "Notice" } ] })");
    ASSERT_TRUE(engine().scenes().load_now(0));
    EXPECT_NE(engine().scene().find("Notice/Arrow"), nullptr) << "the edited scene";

    // A copy kept from the earlier loads must not stand in for the removed file: the load has to
    // fail and name it.
    std::filesystem::remove(root_ / "templates/sign.json");
    EXPECT_FALSE(engine().scenes().load_now(0));
    EXPECT_TRUE(engine().log().contains("templates/sign.json: file not found"));
}

// Logs when it wakes and when play begins for it, by its object's path.
struct Witness : Component {
    // Shared by all Witnesses, so one list shows the order across objects. It isn't reset by a new
    // engine or a new scene.
    static inline std::vector<std::string> log;
    void on_created() override { log.push_back("created " + game_object().path()); }
    void on_play_begins() override { log.push_back("play " + game_object().path()); }
};

// What a component could tell of the scene it was loaded into.
std::string describe(const Scene& scene) {
    // The scene must hold an object named Sign, because the result is used without a test for
    // null. Where several exist, this line records which of them the search returns.
    std::string out = "first Sign: " + scene.find("Sign")->path() + "\n";
    // Marks a reference whose object belongs to a different scene, so a copied component that
    // still points outside its own scene gives a different text from the first load, even if the
    // paths agree.
    const auto path_in = [&](const GameObject* o) {
        if (!o) return std::string("none");
        return o->path() + (&o->scene() == &scene ? "" : " (another scene)");
    };
    // A stack that is filled in reverse, so that taking from its back visits the first root first.
    // Children are pushed in the same way below, which gives parents before children and siblings
    // in their order: A, A/Sign, Bots, Bots/First and so on.
    std::vector<const GameObject*> todo(scene.roots().rbegin(), scene.roots().rend());
    while (!todo.empty()) {
        const GameObject& o = *todo.back();
        todo.pop_back();
        out += o.path() + " " + o.tag() + " " + std::to_string(o.layer()) +
               (o.active_self() ? " on" : " off") +
               " x=" + std::to_string(o.transform().local_position().x) + ":";
        for (const auto& c : o.components()) {
            out += " " + c->type_name() + (c->enabled() ? "" : " (disabled)");
            // Only a Probe has its values written out; other components give just their type and
            // state. The Probe on B adds {0 outside Bots/First/Hat none B/Sign A/Sign
            // Bots/Hidden/Hat}: count, label, target, partner and then the list.
            if (const auto* p = dynamic_cast<const Probe*>(c.get())) {
                out += "{" + std::to_string(p->count) + " " + p->label + " " +
                       path_in(p->target.get()) + " " +
                       path_in(p->partner ? &p->partner->game_object() : nullptr);
                for (const auto& item : p->list) out += " " + path_in(item.get());
                out += "}";
            }
        }
        out += "\n";
        for (auto child = o.transform().children().rbegin();
             child != o.transform().children().rend(); ++child)
            todo.push_back(&(*child)->game_object());
    }
    return out;
}

// From the second load on, a scene is copied rather than read again, its inactive parts when first
// activated or looked into: each load must look the same to its components (objects, order of
// creation, fields, references into the new objects) and nothing wakes but the scene loaded.
TEST_F(SceneFiles, ASceneLoadedAgainIsTheSameAsTheFirstTime) {
    // The fixture registers only Probe, and the files below name Witness too.
    engine().registry().add<Witness>("Witness");
    write("templates/bot.json", R"({
        "name": "Bot", "tag": "Player",
        "components": [ { "type": "Probe", "target": "Hat", "partner": "." } ],
        "children": [ { "name": "Hat", "position": [0, 2, 0],
                        "components": [ { "type": "Witness" } ] } ] })");
    // "Later" is made when first activated: nothing outside it refers into it.
    write("a.json", R"({ "objects": [
        { "name": "Later", "active": false, "components": [ { "type": "Witness" } ], "children": [
            { "template": "templates/bot.json", "components": [ { "type": "Probe", "list": ["A", "Later"] } ] },
            { "name": "Sign", "components": [ { "type": "Witness" } ] } ] },
        { "name": "A", "children": [ { "name": "Sign", "components": [ { "type": "Witness" } ] } ] },
        { "name": "Bots", "children": [
            { "template": "templates/bot.json", "name": "First", "position": [1, 0, 0],
              "components": [ { "type": "Witness" }, { "type": "Probe", "count": 4 } ],
              "overrides": { "Hat": { "components": [ { "type": "Probe", "partner": "Bots/First/Hat", "target": "A" } ] } } },
            { "template": "templates/bot.json", "name": "Hidden", "active": false } ] },
        { "name": "B", "layer": 2, "children": [ { "name": "Sign" } ],
          "components": [ { "type": "Probe", "enabled": false, "label": "outside", "target": "Bots/First/Hat",
                            "list": ["B/Sign", "A/Sign", "Bots/Hidden/Hat"] } ] } ] })");
    SceneLoader::register_scene(engine(), 0, "a.json");
    // Returns what was logged since the last call and empties the list, so that waking on load and
    // waking on activation are compared separately.
    const auto take_log = [] {
        std::string log;
        for (const auto& line : Witness::log) log += line + "\n";
        Witness::log.clear();
        return log;
    };
    std::vector<std::string> scenes, logs, later_logs;
    // The first load reads the files and the next two are copies. The third shows that activating
    // Later after the second load has left no mark on what the copies are made from.
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(engine().scenes().load_now(0)) << engine().log().first(LogLevel::error);
        // Objects wake and play begins for them around a load; the step makes sure that both kinds
        // of entry are in the log before it is taken.
        engine().step(1 / 60.f);
        logs.push_back(take_log());
        // Later with its Bot, Hat and Sign makes 4, A with its Sign 2, Bots with two instances of
        // two objects 5, and B with its Sign 2, together 13. Objects that are still waiting to be
        // made count as well.
        EXPECT_EQ(engine().scene().object_count(), 13u) << "nothing of the earlier loads is left";
        if (load > 0) {
            // Later itself exists and its three descendants do not yet, so 13 - 3 = 10. Hidden is
            // inactive too, but B's list refers to its Hat, and so that part is made at once.
            EXPECT_EQ(engine().scene().made_object_count(), 10u) << "Later's three wait";
        }
        // The activation is what brings the waiting objects into being; describe() then sees the
        // complete tree in every load.
        engine().scene().object_at("Later")->set_active(true);
        engine().step(1 / 60.f);
        later_logs.push_back(take_log());
        scenes.push_back(describe(engine().scene()));
    }
    EXPECT_EQ(logs[0],
              "created A/Sign\ncreated Bots/First\ncreated Bots/First/Hat\n"
              "play A/Sign\nplay Bots/First/Hat\nplay Bots/First\n")
        << "objects wake parents first; play begins in order of creation, and the placement's "
           "Witness came after its template's; the hidden one waits";
    // The Bot under Later has no Witness, only its Hat has one, hence three entries of each kind.
    // None of them is in the first log, which shows that an inactive part neither wakes nor begins
    // play before it is activated.
    EXPECT_EQ(later_logs[0],
              "created Later\ncreated Later/Bot/Hat\ncreated Later/Sign\n"
              "play Later\nplay Later/Bot/Hat\nplay Later/Sign\n");
    // The first load is the standard for the others, so an error in a copy shows up as a
    // difference in the text without a separate check for each field.
    for (int load = 1; load < 3; ++load) {
        EXPECT_EQ(scenes[load], scenes[0]) << "load " << load + 1;
        EXPECT_EQ(logs[load], logs[0]) << "load " << load + 1;
        EXPECT_EQ(later_logs[load], later_logs[0]) << "load " << load + 1;
    }
}

// A part left for later that is destroyed before anything used it: a look into it while the
// destruction waits finds what the first load, read from the files, found; the count goes with it.
TEST_F(SceneFiles, AnInactivePartDestroyedUnusedLeavesNothing) {
    engine().registry().add<Witness>("Witness");
    write("a.json", R"({ "objects": [ { "name": "Kept" },
        { "name": "Later", "active": false, "components": [ { "type": "Witness" } ],
          "children": [ { "name": "Sign", "components": [ { "type": "Probe" } ] } ] } ] })");
    SceneLoader::register_scene(engine(), 0, "a.json");
    std::vector<std::string> found;
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(engine().scenes().load_now(0));
        GameObject* later = engine().scene().object_at("Later");
        ASSERT_NE(later, nullptr);
        // Destruction waits for the next step, so the pointer can still be used for the look below
        // and must not be used after it.
        engine().scene().destroy(*later);
        // One digit for Later's Witness and one for the Probe on its child, so "11" means that
        // both were found. Going through Sign reaches into the part that a repeated load leaves
        // for later.
        found.push_back(
            std::to_string(bool(later->get_component<Witness>())) +
            std::to_string(
                bool(later->transform().find("Sign")->game_object().get_component<Probe>())));
        // The step carries out the destruction. Three objects were loaded and only Kept may
        // remain, which means that a child that was never made must leave the count along with its
        // parent.
        engine().step(1 / 60.f);
        EXPECT_EQ(engine().scene().object_count(), 1u) << "load " << load + 1;
        EXPECT_EQ(engine().scene().object_at("Later"), nullptr);
    }
    // Compares the loads with each other and not with a fixed text: the copies have to answer as
    // the first load did.
    EXPECT_EQ(found, std::vector<std::string>(3, found[0]));
    // Empties the shared list so that nothing from here reaches another test that reads it.
    Witness::log.clear();
}

TEST_F(SceneFiles, AsynchronousLoadWaitsForActivation) {
    write("a.json", R"({ "objects": [ { "name": "FromA" } ] })");
    SceneLoader::register_scene(engine(), 0, "a.json");
    auto load = engine().scenes().load_async(0);
    // Set before the first step, so the load has no chance to put its objects into the scene.
    load->allow_activation = false;
    // Progress stops at 0.9 while activation is withheld. The limit of 200 steps keeps a load that
    // never gets there from hanging the test, and the check after the loop then fails.
    for (int i = 0; i < 200 && load->progress() < 0.9f; ++i) engine().step(1 / 60.f);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(engine().scene().find("FromA"), nullptr);
    load->allow_activation = true;
    // With everything already loaded, one step is enough to bring in the objects and take the
    // progress from 0.9 to 1.
    engine().step(1 / 60.f);
    EXPECT_TRUE(load->is_done());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_NE(engine().scene().find("FromA"), nullptr);
}

TEST_F(SceneFiles, CheckAcceptsTemplatesAndKeepsNothing) {
    write("templates/bot.json",
          R"({ "name": "Bot", "components": [ { "type": "Probe", "target": "." } ] })");
    std::string why;
    // A template holds a single object at its top and no "objects" list, and it is accepted by the
    // same check as a scene.
    EXPECT_TRUE(SceneLoader::check(engine(), "templates/bot.json", why)) << why;
    EXPECT_EQ(engine().scene().object_count(), 0u);
    GameObject* made =
        SceneLoader::instantiate_template(engine(), "templates/bot.json", nullptr, why);
    ASSERT_NE(made, nullptr) << why;
    // The "." has to mean the object just made, so the reference points back to its owner.
    EXPECT_EQ(made->get_component<Probe>()->target.get(), made);
}

// A file named by its full path is checked wherever it lies (a draft outside the content
// folder too); the paths inside it still stay inside the content folder.
TEST_F(SceneFiles, CheckTakesAFileByItsFullPath) {
    write("templates/bot.json", R"({ "name": "Bot" })");
    // A folder next to the content folder, not inside it, with a name derived from this test's own
    // so that it isn't shared.
    const auto draft_folder = root_.parent_path() / (root_.filename().string() + "_drafts");
    std::filesystem::create_directories(draft_folder);
    // The template path is looked up in the content folder even though the draft lies elsewhere;
    // the drafts folder has no templates of its own.
    std::ofstream(draft_folder / "draft.json")
        << R"({ "objects": [ { "template": "templates/bot.json" } ] })";
    // This test puts no file at that path, yet the error expected below is about leaving the
    // content folder and not about a missing file, so the path has to be judged before it is
    // looked up.
    std::ofstream(draft_folder / "escape.json")
        << R"({ "objects": [ { "template": "../drafts/draft.json" } ] })";
    std::string why;
    EXPECT_TRUE(SceneLoader::check(engine(), (root_ / "templates/bot.json").string(), why)) << why;
    EXPECT_TRUE(SceneLoader::check(engine(), (draft_folder / "draft.json").string(), why)) << why;
    EXPECT_FALSE(SceneLoader::check(engine(), (draft_folder / "escape.json").string(), why));
    EXPECT_NE(why.find("../drafts/draft.json: the path must stay inside the content folder"),
              std::string::npos)
        << why;
    EXPECT_FALSE(SceneLoader::check(engine(), (draft_folder / "none.json").string(), why));
    EXPECT_NE(why.find("none.json: file not found"), std::string::npos) << why;
    EXPECT_EQ(engine().scene().object_count(), 0u);
}

// What the cache may load ahead: every string of the scene and its templates that ends in an
// extension, once each (a dotted name too: the cache's rules decide); dotted folders and numbers
// are left out.
TEST_F(SceneFiles, ParsedSceneNamesTheFilesOfItsTemplatesToo) {
    // The templates form a chain in which bot places badge and badge places pin, so the names must
    // be gathered through several levels. "Bot.v2" is an object's name that merely looks like a
    // file, and it is listed all the same.
    write("templates/bot.json",
          R"({ "name": "Bot.v2", "components": [ { "type": "Probe", "label": "skins/bot.png" } ],
        "children": [ { "name": "Hat", "components": [ { "type": "Probe", "label": "skins/hat.png" } ] },
                      { "template": "templates/badge.json" } ] })");
    // A \u escape: read by the full parser, which must find the same names.
    write("templates/badge.json", R"({ "name": "B\u0061dge", "children": [
        { "template": "templates/pin.json", "components": [ { "type": "Probe", "label": "skins/badge.png" } ] } ] })");
    write("templates/pin.json",
          R"({ "name": "Pin", "components": [ { "type": "Probe", "label": "skins/pin.png" } ] })");
    // "skins/bot.png" occurs here and in the template but may be listed only once. "v1.2/readme"
    // has its dot in the folder part, so it has no extension and is left out, as is the number 3.
    write("scene.json", R"({ "objects": [
        { "template": "templates/bot.json", "components": [ { "type": "Probe", "label": "skins/bot.png" } ] },
        { "name": "Sign", "components": [ { "type": "Probe", "label": "v1.2/readme", "count": 3 } ] },
        { "name": "Floor", "components": [ { "type": "Probe", "label": "meshes/floor.obj" } ] } ] })");
    std::string why;
    // Takes the content folder and no engine: parsing needs no scene, and building from the result
    // is a separate call further down.
    auto parsed = SceneLoader::parse(root_, "scene.json", why);
    ASSERT_TRUE(parsed) << why;
    std::vector<std::string> names = parsed->file_names;
    // Sorted so that the comparison covers which names are found and how often, but not their
    // order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bot.v2", "meshes/floor.obj", "skins/badge.png",
                                               "skins/bot.png", "skins/hat.png", "skins/pin.png",
                                               "templates/badge.json", "templates/bot.json",
                                               "templates/pin.json"}));
    // These are bot, badge and pin; the two that are placed only by other templates count as well.
    EXPECT_EQ(parsed->templates.size(), 3u);
    {
        // Has to exist while the objects are built. The inner block ends it before the scene is
        // searched.
        Scene::Build batch(engine().scene());
        ASSERT_TRUE(SceneLoader::build(engine(), *parsed, why)) << why;
    }
    EXPECT_NE(engine().scene().find("Bot.v2/Badge/Pin"), nullptr);
}

}  // namespace
}  // namespace bi
