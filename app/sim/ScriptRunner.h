#pragma once
// Plays a script against a running engine: pointer, joystick and key input through the Input
// system, the save store, and expectations on the state dump, stepping the engine at a fixed
// step. Only stepped time counts, so the same script, scene and seed give the same run.
//
// Frames each command takes (input injected before a frame lands in that frame):
//   wait S              S / step frames (a wait of 0 takes none)
//   tap                 2: pressed in the first, released in the second
//   press, release      1
//   click               1: pressed and released within it
//   drag-to, -world     S / step frames, at least 1; the pointer arrives in the last
//   hold-joystick       S / step frames held, at least 1, then 1 to release
//   key                 2: down in the first, up in the second
//   key-down, key-up    1
//   wait-until ... S    none when the condition already holds, else until it does, at most
//                       S / step frames
//   the rest            none
// An error on the engine's log fails the command during which it was written.
//
// A frame is `engine.step(step)` unless a frame hook says otherwise: the window's also draws
// it. A hook that refuses a frame stops the run there, failing the command with its reason.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/sim/Script.h"

namespace bi {

class Engine;
class Input;
class StateProbe;

// The frames a duration takes at `step`, as every command counts them.
int64_t frames_in(double seconds, float step);

class ScriptRunner {
public:
    // One frame of `step` seconds; false when no frame could be played, with the reason.
    using Frame = std::function<bool(float step, std::string& why)>;

    ScriptRunner(Engine& engine, const StateProbe& probes, float step, std::ostream& dump_out);

    void set_frame(Frame frame) { frame_ = std::move(frame); }

    // Runs the commands in order; nullopt when every one ran and every expectation was met,
    // else the first failure.
    std::optional<ScriptFailure> run(const Script& script);

private:
    struct FirstError;

    bool perform(const WaitCommand& c, std::string& why);
    bool perform(const TapCommand& c, std::string& why);
    bool perform(const PressCommand& c, std::string& why);
    bool perform(const ClickCommand& c, std::string& why);
    bool perform(const DragCommand& c, std::string& why);
    bool perform(const ReleaseCommand& c, std::string& why);
    bool perform(const JoystickCommand& c, std::string& why);
    bool perform(const KeyCommand& c, std::string& why);
    bool perform(const KeyChangeCommand& c, std::string& why);
    bool perform(const DevKeysCommand& c, std::string& why);
    bool perform(const SaveKeyCommand& c, std::string& why);
    bool perform(const NoKeyCommand& c, std::string& why);
    bool perform(const ExpectCommand& c, std::string& why);
    bool perform(const WaitUntilCommand& c, std::string& why);
    bool perform(const DumpCommand& c, std::string& why);

    // The screen point of a target this frame.
    std::optional<glm::vec2> locate(const PointerTarget& target, std::string& why) const;
    // The Input system, with the pointer up (for a press) or held (for a move or release).
    Input* pointer(bool held, std::string_view command, std::string& why) const;
    Input* keyboard(std::string& why) const;
    int64_t frames(double seconds) const;
    // One frame; false once an error is on the log, so a long command stops where it was written,
    // or when the frame hook refused it.
    bool step();

    Engine& engine_;
    const StateProbe& probes_;
    float step_;
    std::ostream& dump_out_;
    std::shared_ptr<FirstError> first_error_;
    Frame frame_;
    std::string refused_;  // why the frame hook refused a frame
};

}  // namespace bi
