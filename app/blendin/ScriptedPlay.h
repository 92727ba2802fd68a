#pragma once
// Scripted play in the window (`blendin --script FILE`): a script of the headless runner's
// language (app/sim/SCRIPTS.md) played by the same ScriptRunner, each of its frames a real
// window frame: the window's events (its own pointer and keys still reach the game), one step
// at the fixed step, the drawing and the swap. For the run to be the headless one, frame for
// frame, the window's scene loads must not be threaded (GameWindowOptions::threaded_loads).

#include <iosfwd>
#include <optional>
#include <string>

#include "app/sim/Script.h"

namespace bi {

class Engine;
class GameWindow;
class StateProbe;

inline constexpr float scripted_step = 1.f / 60;

// Plays `script` on the window's engine from the scene it holds; nullopt once every command ran
// and every expectation held, else the first failure, a closed window or the window's last
// frame (GameWindowOptions::frames) before the script's end included.
std::optional<ScriptFailure> play_script_in_window(GameWindow& window, Engine& engine,
                                                   const Script& script, const StateProbe& probes,
                                                   float step, std::ostream& dump_out);

}  // namespace bi
