#pragma once
// Recording in the window: what the player does becomes a play script (ScriptRecorder) that
// replays headless or in the window to the same end. While it records, the window steps the game
// on the fixed step of scripted play, so that the replay is the same run frame for frame.
//
// `blendin --record FILE` records from the start and writes FILE when the window closes. F2
// starts a recording during play (the game goes back to its loading scene, under the run's seed,
// with the save as it stands written into the script) and F2 again writes it: to FILE, or to
// recordings/<time>.sim in the data folder.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/sim/Script.h"

namespace bi {

class Engine;
class GameWindow;
class ScriptRecorder;
class StateProbe;

class WindowRecording {
public:
    // `run` says what the game runs under (its step is scripted play's); `file`, where the
    // recording goes (empty: recordings/ in `data_folder`).
    WindowRecording(Engine& engine, GameWindow& window, const StateProbe& probes,
                    const RunSettings& run, bool dev_keys, std::filesystem::path file,
                    std::filesystem::path data_folder);
    ~WindowRecording();

    // Records from here on; `restart` goes back to the loading scene first (F2 during play).
    void start(bool restart);
    // Writes the script; false with the reason logged.
    bool stop();
    void toggle();
    bool recording() const { return recorder_ != nullptr; }

private:
    std::filesystem::path next_file() const;

    Engine& engine_;
    GameWindow& window_;
    const StateProbe& probes_;
    RunSettings run_;
    bool dev_keys_;
    std::filesystem::path file_, data_folder_;
    std::unique_ptr<ScriptRecorder> recorder_;
};

}  // namespace bi
