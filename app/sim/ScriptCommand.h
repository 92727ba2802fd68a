#pragma once
// One parsed line of a play script (see app/sim/SCRIPTS.md for the language). Durations are
// simulated seconds; the runner turns them into frames of its fixed step.

#include <optional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/sim/StateCheck.h"
#include "platform/input/Key.h"
#include "platform/prefs/PrefsStore.h"

namespace bi {

// Where a pointer command acts: the centre of a control's drawn rectangle, a screen point in
// pixels from the bottom-left, or a world point seen through the main camera. Controls and world
// points are found again each frame, so a drag follows a moving control or camera.
struct PointerTarget {
    enum class Kind { control, screen, world };
    Kind kind = Kind::screen;
    std::string control;  // an object path, for Kind::control
    glm::vec3 point{0};   // pixels (x, y) or a world point
};

struct WaitCommand {
    double seconds = 0;
};
struct TapCommand {
    PointerTarget at;
};
struct PressCommand {
    PointerTarget at;
};
struct DragCommand {
    PointerTarget to;
    double seconds = 0;
};
// A press and its release landing in one frame, as a quick mouse click between two frames does.
struct ClickCommand {
    PointerTarget at;
};
// Lets the pointer go where it is, or moves it to `at` and lets it go in the same frame.
struct ReleaseCommand {
    std::optional<PointerTarget> at;
};
struct JoystickCommand {
    glm::vec2 axes{0};
    double seconds = 0;
};
struct KeyCommand {
    Key key = Key::a;
};
// One side of a key press (key-down, key-up), for keys held across frames.
struct KeyChangeCommand {
    Key key = Key::a;
    bool down = true;
};
struct DevKeysCommand {
    bool enabled = false;
};
// set-key and expect-key: a save store entry as the prefs command writes it.
struct SaveKeyCommand {
    bool expect = false;
    std::string key;
    PrefType type = PrefType::int_value;
    std::string text;   // as written
    double number = 0;  // the int or float it reads as
};
struct NoKeyCommand {
    std::string key;
};
struct ExpectCommand {
    StateCheck check;
};
struct WaitUntilCommand {
    StateCheck check;
    double seconds = 0;
};
struct DumpCommand {};

using ScriptAction =
    std::variant<WaitCommand, TapCommand, PressCommand, ClickCommand, DragCommand, ReleaseCommand,
                 JoystickCommand, KeyCommand, KeyChangeCommand, DevKeysCommand, SaveKeyCommand,
                 NoKeyCommand, ExpectCommand, WaitUntilCommand, DumpCommand>;

struct ScriptCommand {
    int line = 0;
    ScriptAction action;
};

}  // namespace bi
