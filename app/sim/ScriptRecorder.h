#pragma once
// Writes what a player did as a play script (app/sim/SCRIPTS.md), frame for frame, so that a
// game played in the window replays headless to the same end. It is told, after each frame, what
// the Input system saw during it; at the end it writes the run's seed and fixed step, the save as
// it stood at the start, the input, and expectations on the state the run ended in.
//
// Every command of the language steps frames of its own, so one frame's input becomes one
// command of one frame (press, click, release, key-down, key-up, a drag step) and the frames
// between become waits. A frame whose input needs two commands (a key and a tap landing in the
// same frame) puts the second in the next frame, and the wait after it is a frame shorter, so
// the timing lines up again at once. Drags are kept at their turning points: frames whose
// pointer lies on the straight line from the last kept point (to a thousandth of a pixel) merge
// into one `drag-to`, which replays them where they were. Moves with the pointer up are not
// kept: nothing reads them but the pointer's own drawing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/input/Key.h"
#include "platform/prefs/PrefsStore.h"

namespace bi {

class Input;

class ScriptRecorder {
public:
    // What the run is made under: its seed and step, the ad stand-ins' profile (empty: the
    // default), whether the developer keys act, and the save store's entries at the start.
    struct Run {
        uint64_t seed = 1;
        float step = 1.f / 60;
        std::string ads;
        bool dev_keys = false;
        std::vector<PrefEntry> save;
    };
    explicit ScriptRecorder(Run run);

    // The frame just stepped, as `input` saw it (its per-frame events still hold until the next
    // frame's input stage).
    void observe_frame(const Input& input);
    int64_t frames() const { return frame_count_; }

    // The script: settings, the save, the input and the expectations on `final_state` (a state
    // dump: level, screen, wallet, stars and each character's role and state).
    std::string script(const nlohmann::json& final_state) const;

private:
    enum class Kind { press, click, release, drag, key_down, key_up };
    struct Action {
        int64_t frame;  // the frame it lands in
        Kind kind;
        glm::vec2 at{0};
        bool moves = false;  // a release that first moves the pointer to `at`
        Key key = Key::a;
    };

    Run run_;
    std::vector<Action> actions_;
    int64_t frame_count_ = 0;
    bool held_ = false;
    glm::vec2 position_{0};
};

}  // namespace bi
