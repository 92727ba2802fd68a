/*
 * Runs a script with each of the runner's frames played by the real window, and gives the runner a
 * reason when the window stops too early.
 */
#include "app/blendin/ScriptedPlay.h"

#include "app/sim/ScriptRunner.h"
#include "platform/device/GameWindow.h"

namespace bi {

std::optional<ScriptFailure> play_script_in_window(GameWindow& window, Engine& engine,
                                                   const Script& script, const StateProbe& probes,
                                                   float step, std::ostream& dump_out) {
    ScriptRunner runner(engine, probes, step, dump_out);
    runner.set_frame([&window](float step, std::string& why) {
        // Asked before frame(), so that a used-up --frames limit gets its own reason and not that
        // of a closed window.
        if (window.out_of_frames()) {
            why = "the window stopped after its " + std::to_string(window.frames()) +
                  " frames (--frames) before the script's end";
            return false;
        }
        if (window.frame(step)) return true;
        why = "the window was closed before the script's end";
        return false;
    });
    return runner.run(script);
}

}  // namespace bi
