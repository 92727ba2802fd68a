#pragma once
// The state dump that scripts read: one JSON object whose members are named facts, each read by a
// probe, a function of the running engine. The engine's own facts come from add_engine_probes;
// whoever knows the game adds the game's (see app/sim/GameProbes.cpp):
//
//   probes.add("level", [](bi::Engine& engine) -> nlohmann::json {
//       LevelManager* manager = LevelManager::Instance.get();
//       return manager ? nlohmann::json(manager->currentLevel) : nlohmann::json();  // null: absent
//   });
//
// A probe reads, never changes, the game: a script that only looks must not alter the run.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace bi {

class Engine;

class StateProbe {
public:
    using Read = std::function<nlohmann::json(Engine&)>;

    // Names are the members of the dump, so each may be taken once: a second probe under a taken
    // (or an empty) name is a mistake in the set-up and throws std::invalid_argument.
    void add(std::string name, Read read);
    bool has(std::string_view name) const;

    // Every fact, by name. A probe that throws reads as null, and its failure is logged as an
    // error on the engine's log (which fails a script).
    nlohmann::json dump(Engine& engine) const;

private:
    std::vector<std::pair<std::string, Read>> probes_;
};

// The facts every engine has:
//   frame          frames stepped so far
//   time           scaled seconds; unscaled_time, the seconds stepped whatever the time scale
//   scene          the active scene's number (-1 when the scene was loaded by path)
//   screens        every child of every Canvas, by name: true while it is active (a name that
//                  occurs under several canvases is true when any of them is)
//   keys           the save store: key -> number or string
void add_engine_probes(StateProbe& probes);

}  // namespace bi
