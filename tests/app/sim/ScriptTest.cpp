/*
 * Checks how script text becomes a list of commands, and how text that cannot be read is refused.
 * One test parses a sample script and reads the commands back through action(), and another goes
 * through a file on disk. The Mistake rows feed a parameterised test that parses each row's text
 * and compares the reported line and reason. No command is carried out here and no engine is made,
 * so these tests cover reading alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/sim/Script.h"

namespace bi {
namespace {

// The index counts commands from 0, not lines of the script. T must be the type the command was
// read as: std::get throws for another type, and gtest reports that as a failure of the test. The
// result is a reference, so keep the script alive while using it.
template <class T>
const T& action(const Script& script, size_t index) {
    return std::get<T>(script.commands().at(index).action);
}

TEST(Script, ReadsEveryCommandWithItsLine) {
    ScriptFailure failure;
    const auto script = Script::parse(R"(# a whole-line comment

wait 1.5                              # seconds
tap "Canvas/Start Screen/Play"
press 270 480
drag-to 300 600 over 0.5
drag-to Canvas/Shop over 0
drag-to-world 1 0 -2 over 0.25
release
hold-joystick -0.5 1 for 2
key return
dev-keys on
set-key Name string "Blue # Fox"
expect-key Best float 0.5
expect state.keys["Best.Score"] >= 2
wait-until state.screen == "Winning" within 20
dump
)",
                                      failure);
    // Fatal on purpose, since everything below dereferences the script.
    ASSERT_TRUE(script) << failure.line << ": " << failure.reason;
    // Seventeen lines less the comment and the blank one leave fifteen commands.
    ASSERT_EQ(script->commands().size(), 15u);
    EXPECT_EQ(script->commands().front().line, 3);
    EXPECT_EQ(script->commands().back().line, 17);

    EXPECT_EQ(action<WaitCommand>(*script, 0).seconds, 1.5);
    EXPECT_EQ(action<TapCommand>(*script, 1).at.control, "Canvas/Start Screen/Play");
    const PointerTarget& pressed = action<PressCommand>(*script, 2).at;
    EXPECT_EQ(pressed.kind, PointerTarget::Kind::screen);
    // A screen point fills only x and y of the vector, and z stays 0.
    EXPECT_EQ(pressed.point, glm::vec3(270, 480, 0));
    EXPECT_EQ(action<DragCommand>(*script, 3).seconds, 0.5);
    // A single word as the target is a control's path, where two numbers are a screen point. The
    // same line in the script also shows that a drag over 0 seconds is accepted.
    EXPECT_EQ(action<DragCommand>(*script, 4).to.kind, PointerTarget::Kind::control);
    const DragCommand& world = action<DragCommand>(*script, 5);
    EXPECT_EQ(world.to.kind, PointerTarget::Kind::world);
    EXPECT_EQ(world.to.point, glm::vec3(1, 0, -2));
    // Index 6 is the release, which is passed over here, so the joystick is at 7.
    EXPECT_EQ(action<JoystickCommand>(*script, 7).axes, glm::vec2(-0.5f, 1));
    // The word in a script is "return", while the key it stands for is named enter.
    EXPECT_EQ(action<KeyCommand>(*script, 8).key, Key::enter);
    EXPECT_TRUE(action<DevKeysCommand>(*script, 9).enabled);
    const SaveKeyCommand& set = action<SaveKeyCommand>(*script, 10);
    // Both set-key and expect-key are read as a SaveKeyCommand, and this flag tells them apart.
    EXPECT_FALSE(set.expect);
    EXPECT_EQ(set.text, "Blue # Fox") << "a # inside quotes is not a comment";
    EXPECT_EQ(action<SaveKeyCommand>(*script, 11).number, 0.5);
    // The check gives back its own text with the brackets and quotes as they were written.
    EXPECT_EQ(action<ExpectCommand>(*script, 12).check.text(), R"(state.keys["Best.Score"] >= 2)");
    // For wait-until, the seconds are the limit written after "within".
    EXPECT_EQ(action<WaitUntilCommand>(*script, 13).seconds, 20);
}

// An empty file is a script of no commands, not one that cannot be read; a missing one is.
TEST(Script, AnEmptyFileIsReadAsNoCommands) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "blendin_empty_script.sim";
    // Opening the stream creates the file, or cuts an old one down to nothing, and closing it
    // leaves zero bytes to read.
    std::ofstream(file).close();
    std::string why;
    const auto script = Script::read_file(file, why);
    ASSERT_TRUE(script) << why;
    EXPECT_TRUE(script->commands().empty());
    std::filesystem::remove(file);
    // The same path is read again after the file is gone, so the only difference from the first
    // read is that it is missing.
    EXPECT_FALSE(Script::read_file(file, why));
    EXPECT_EQ(why, file.string() + ": cannot read the script");
}

// One text that must be refused, with the place and the words of the refusal.
struct Mistake {
    const char* text;
    int line;
    // Compared whole, so a change to the wording of a message must be made here too.
    const char* reason;
};

class ScriptMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(ScriptMistake, IsReportedWithItsLineBeforeAnythingRuns) {
    ScriptFailure failure;
    EXPECT_FALSE(Script::parse(GetParam().text, failure));
    EXPECT_EQ(failure.line, GetParam().line);
    EXPECT_EQ(failure.reason, GetParam().reason);
}

// The rows cover numbers out of range (1e7 is well formed but over 3600), wrong word counts,
// quotes, connecting words, types, and the paths and values of checks. In both drag-to rows with
// three words, the first is taken as a control's path, so "2" stands where "over" belongs. An int
// must fit its type: 99999999999 is refused just as 1.5 is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptMistake,
    ::testing::Values(
        Mistake{"wait 1\nfly 2", 2, "unknown command \"fly\""},
        Mistake{"\n\n# note\n  wait abc", 4,
                "wait: \"abc\" is not a number of seconds (0 to 3600)"},
        Mistake{"wait -1", 1, "wait: \"-1\" is not a number of seconds (0 to 3600)"},
        Mistake{"wait 1e20", 1, "wait: \"1e20\" is not a number of seconds (0 to 3600)"},
        Mistake{"wait 1e7", 1, "wait: \"1e7\" is not a number of seconds (0 to 3600)"},
        Mistake{"step 1e-30", 1, "step: \"1e-30\" is not a step (seconds from 0.0001 to 1)"},
        Mistake{"wait", 1, "wait: usage: wait SECONDS"},
        Mistake{"wait 1 # fine\nwait 1 2", 2, "wait: usage: wait SECONDS"},
        Mistake{"tap", 1, "tap: usage: tap CONTROL | tap X Y"},
        Mistake{"tap 1 2 3", 1, "tap: usage: tap CONTROL | tap X Y"},
        Mistake{
            "press 10 abc", 1,
            "press: expected a control's path (in quotes if it has spaces) or a screen point X Y"},
        Mistake{"tap \"Canvas/Play", 1, "a quote is not closed"},
        Mistake{"tap \"Canvas\"/Play", 1, "a quoted word must end at its closing quote"},
        Mistake{"drag-to 1 2 3", 1, "drag-to: expected \"over\" where \"2\" is"},
        Mistake{"drag-to 1 2 over", 1, "drag-to: expected \"over\" where \"2\" is"},
        Mistake{"drag-to-world 1 2 over 1", 1,
                "drag-to-world: usage: drag-to-world X Y Z over SECONDS"},
        Mistake{"hold-joystick 2 0 for 1", 1,
                "hold-joystick: the joystick's axes are two numbers from -1 to 1"},
        Mistake{"hold-joystick 1 0 during 1", 1,
                "hold-joystick: expected \"for\" where \"during\" is"},
        Mistake{
            "key f13", 1,
            "key: \"f13\" is not a key (a-z, 0-9, space, return, escape, left, right, up, down)"},
        Mistake{"dev-keys yes", 1, "dev-keys: expected on or off"},
        Mistake{"set-key K bool 1", 1, "set-key: \"bool\" is not a type (int, float or string)"},
        Mistake{"set-key K int 1.5", 1, "set-key: \"1.5\" is not an int"},
        Mistake{"set-key K int 99999999999", 1, "set-key: \"99999999999\" is not an int"},
        Mistake{"expect-key K float nan", 1, "expect-key: \"nan\" is not a float"},
        Mistake{"expect-no-key A B", 1, "expect-no-key: usage: expect-no-key KEY"},
        Mistake{"expect level == 2", 1,
                "expect: \"level\" is not a value of the state: paths begin with \"state\", as in "
                "state.frame or "
                "state.keys.Name"},
        Mistake{"expect state..level == 2", 1,
                "expect: \"state..level\": a step of the path is empty"},
        Mistake{"expect state.roster[first] == 2", 1,
                "expect: \"state.roster[first]\": write [N] for a list item or [\"name\"] for a "
                "member"},
        Mistake{"expect state.level = 2", 1,
                "expect: \"=\" is not a comparison (==, !=, <, <=, >, >=)"},
        Mistake{"expect state.level == two", 1,
                "expect: \"two\" is not a number, a \"string\", true, false or null"},
        Mistake{"expect state.screen > \"Win\"", 1,
                "expect: a string compares only with == and !="},
        Mistake{"expect state.level ==", 1, "expect: usage: expect state.PATH OP VALUE"},
        Mistake{"wait-until state.frame > 2 for 3", 1,
                "wait-until: expected \"within\" where \"for\" is"},
        Mistake{"dump now", 1, "dump: usage: dump"}));

}  // namespace
}  // namespace bi
