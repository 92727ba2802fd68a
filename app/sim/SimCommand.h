#pragma once
// blendin-sim, the headless runner:
//   blendin-sim run SCENE [--seconds N] [--step S] [--seed N] [--data-dir DIR] [--ads PROFILE]
//   blendin-sim run SCENE --script FILE [--step S] [--seed N] [--data-dir DIR] [--ads PROFILE]
//   blendin-sim check FILE...
//   blendin-sim prefs list|get|set|delete --db PATH ...
//   blendin-sim consent show|set|clear --data-dir DIR [--gdpr 0|1] [--tc STRING]
// With a script, the exit code is 0 when it ran to its end with every expectation met, 1 with
// one line "FILE:LINE: reason" on err at the first failure, 2 for bad usage (app/sim/SCRIPTS.md).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace bi {

class Engine;
class StateProbe;

// What an executable brings beyond the engine layer: the component types its scenes use (the
// game's, or a test's fixtures) and the facts of the state dump that scripts read.
struct SimExtras {
    std::function<void(Engine&)> install;
    std::function<void(StateProbe&)> add_probes;
    // The process ends after the command (blendin-sim's own main): a run's engine then leaves
    // its data (assets, parsed scenes) to the system instead of freeing it piece by piece.
    bool process_ends = false;
};

int sim_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const SimExtras& extras = {});

}  // namespace bi
