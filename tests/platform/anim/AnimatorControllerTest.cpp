// Controller files: what a bad one reports, and the fields scene files use.

#include <gmock/gmock.h>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/LegacyAnimation.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/anim/AnimTest.h"

namespace bi::test {
namespace {

using ::testing::HasSubstr;

using ControllerFiles = AnimTest;

// Loads controller files through the asset cache, an Animator and a scene file, and checks what
// comes out or which error is reported. Good input is the fixture character.json, which the
// AnimTest constructor copies into a fresh content folder. Bad input is written into the same
// folder by the test that needs it. An error names the file, then a pointer to the offending
// element, then the reason, and a scene file that uses a bad controller puts its own file and
// pointer in front.
TEST_F(ControllerFiles, ExampleReadsWithEveryNameLinked) {
    std::string why;
    auto controller = engine.assets().load<AnimatorController>("character.json", why);
    ASSERT_TRUE(controller) << why;
    // Targets are paths relative to the animated object. The comparison also fixes their order and
    // that a path is listed once, although both Run and Spin animate Body.
    EXPECT_EQ(controller->targets(), (std::vector<std::string>{"Body", "Body/ArmL", "Body/Head"}));
    // find_state gives a signed index into states(), hence the cast before it is used as a
    // subscript.
    const AnimatorState& hit = controller->states()[size_t(controller->find_state("Hit"))];
    EXPECT_FLOAT_EQ(hit.length, 0.5f) << "from its clip";
    EXPECT_FALSE(hit.loop);
    EXPECT_TRUE(controller->states()[size_t(controller->find_state("Run"))].loop)
        << "from its clip";
    // Without a clip to take a length from, the state is given 1 second.
    EXPECT_FLOAT_EQ(controller->states()[size_t(controller->find_state("Idle"))].length, 1.f)
        << "no clip";
    // Transitions hold the index of their target state, resolved from the name while loading.
    EXPECT_EQ(hit.transitions[0].to_state, controller->find_state("Idle"));
    EXPECT_TRUE(controller->has_trigger("Die"));
}

struct BadFile {
    const char* text;
    const char* place;  // "pointer: reason"
};

TEST_F(ControllerFiles, BadFileIsOneErrorLineWithFilePointerAndReason) {
    // Each text holds one mistake, and place is what must follow the file name in the log. In the
    // first row the text is 12 characters long, so parsing fails at column 13, just past its end.
    // In the event row, time 3 lies outside a length of 2; in the last row, key time 0.5 comes
    // after 1.
    const BadFile cases[] = {
        {R"({"states": [)", "/: malformed JSON: parse error at line 1, column 13"},
        {R"([])", "/: a controller file holds an object"},
        {R"({"defaultState": "A", "states": [{"name": "A", "speed": "fast"}]})",
         "/states/0/speed: expected a number"},
        {R"({"defaultState": "A", "states": [{"name": "A", "lenght": 1}]})",
         "/states/0/lenght: unknown field \"lenght\""},
        {R"({"states": [{"name": "A"}]})", "/: a controller with states needs a \"defaultState\""},
        {R"({"defaultState": "B", "states": [{"name": "A"}]})",
         "/defaultState: no state named \"B\""},
        {R"({"defaultState": "A", "states": [{"name": "A"}, {"name": "A"}]})",
         "/states/1/name: another state is named \"A\""},
        {R"({"defaultState": "A", "states": [{"name": "A", "transitions": [{"to": "Run", "trigger": "Go"}]}]})",
         "/states/0/transitions/0/to: no state named \"Run\""},
        {R"({"defaultState": "A", "states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
         "/states/0/transitions/0: a transition needs a trigger or an exitTime"},
        {R"({"defaultState": "A", "states": [{"name": "A"}], "anyState": [{"to": "A", "trigger": "T", "exitTime": 1}]})",
         "/anyState/0/exitTime: an anyState transition has no state of its own"},
        {R"({"defaultState": "A", "states": [{"name": "A", "clip": "Walk"}]})",
         "/states/0/clip: no clip named \"Walk\""},
        {R"({"defaultState": "A", "states": [{"name": "A", "length": 2, "events": [{"time": 3, "method": "M"}]}]})",
         "/states/0/events/0/time: an event's time must lie within the state's length"},
        {R"({"clips": [{"name": "C", "tracks": [{"path": "Body", "position": [[0, 0, 0, 0], [1, 0, 0]]}]}]})",
         "/clips/0/tracks/0/position/1: expected a key [time, x, y, z]"},
        {R"({"clips": [{"name": "C", "tracks": [{"path": "Body", "scale": [[1, 1, 1, 1], [0.5, 2, 2, 2]]}]}]})",
         "/clips/0/tracks/0/scale/1: keys must be in time order"},
    };
    GameObject& character = engine.scene().create("Character");
    Animator& animator = character.add_component<Animator>();
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.text);
        // One path is rewritten for every row, so a failed load must not be remembered: a cached
        // result would report the first row's reason for the later ones.
        write("anim/bad.json", c.text);
        // Cleared for each row, so that the count below covers this load alone.
        engine.log().clear();
        EXPECT_FALSE(animator.set_controller("anim/bad.json"));
        const auto lines = engine.log().lines();
        // An assertion that ends the test, because the next lines read lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::error);
        EXPECT_THAT(lines[0].text,
                    HasSubstr("Animator on 'Character': cannot use the controller anim/bad.json: " +
                              std::string(c.place)));
    }
}

TEST_F(ControllerFiles, SceneFileFieldsAndABadControllerInOne) {
    write("scene.json", R"({ "objects": [
        { "name": "Hero", "components": [
            { "type": "Animator", "controller": "character.json", "speed": 2, "updateMode": "unscaledTime" },
            { "type": "LegacyAnimation", "clips": "character.json", "clip": "Hit", "playAutomatically": false } ],
          "children": [ { "name": "Body", "children": [ { "name": "Head" } ] } ] } ] })");
    std::string why;
    ASSERT_TRUE(SceneLoader::load(engine, "scene.json", why)) << why;
    GameObject* hero = engine.scene().find("Hero");
    ASSERT_TRUE(hero);
    Animator* animator = hero->get_component<Animator>();
    EXPECT_EQ(animator->speed, 2.f);
    EXPECT_EQ(animator->update_mode, AnimatorUpdateMode::unscaled_time);
    // No frame has run yet: loading the scene is enough to put the animator into its default
    // state.
    EXPECT_EQ(animator->current_state_name(), "Idle");
    LegacyAnimation* legacy = hero->get_component<LegacyAnimation>();
    EXPECT_EQ(legacy->clip, "Hit");
    // The clip name alone starts nothing while playAutomatically is false.
    EXPECT_FALSE(legacy->is_playing());

    // A number, so the type is right, but its value is refused: the range is checked as well as
    // the type.
    write("bad.json", R"({"defaultState": "A", "states": [{"name": "A", "speed": -1}]})");
    write("bad_scene.json", R"({ "objects": [ { "name": "Hero", "components": [
        { "type": "Animator", "controller": "bad.json" } ] } ] })");
    EXPECT_FALSE(SceneLoader::load(engine, "bad_scene.json", why));
    // The message nests from outside in: scene file, pointer to the controller field, controller
    // file, pointer inside it, reason.
    EXPECT_EQ(why,
              "bad_scene.json: /objects/0/components/0/controller: bad.json: /states/0/speed: a "
              "state's speed cannot be negative");
}

}  // namespace
}  // namespace bi::test
