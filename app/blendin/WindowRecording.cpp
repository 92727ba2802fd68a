/*
 * Switches the window between free and recorded play, and writes the recording as a script.
 * start() makes a recorder, fixes the step and has the window pass the input to it after each
 * step; stop() undoes both window settings, then turns the recorder into text and a file. Whether
 * `recorder_` is set is the whole recording state, shared by the F2 callback and direct calls.
 */
#include "app/blendin/WindowRecording.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/blendin/ScriptedPlay.h"
#include "app/sim/ScriptRecorder.h"
#include "app/sim/StateProbe.h"
#include "platform/core/Engine.h"
#include "platform/device/GameWindow.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"

namespace bi {

WindowRecording::WindowRecording(Engine& engine, GameWindow& window, const StateProbe& probes,
                                 const RunSettings& run, bool dev_keys, std::filesystem::path file,
                                 std::filesystem::path data_folder)
    : engine_(engine),
      window_(window),
      probes_(probes),
      run_(run),
      dev_keys_(dev_keys),
      file_(std::move(file)),
      data_folder_(std::move(data_folder)) {
    window_.set_on_record_key([this] { toggle(); });
}

// The window's callbacks hold `this`, so they must go before the object does, and the window has
// to outlive it. Nothing is written here: stop() has to come first.
WindowRecording::~WindowRecording() {
    window_.set_on_record_key({});
    window_.set_after_step({});
}

void WindowRecording::start(bool restart) {
    // The save's keys are taken before scene 0 loads again, so the script holds the save as it
    // stood before that load.
    recorder_ = std::make_unique<ScriptRecorder>(ScriptRecorder::Run{
        run_.seed, scripted_step, run_.ads, dev_keys_, save_store(engine_).keys()});
    if (restart) {
        engine_.random().seed(run_.seed);
        engine_.scenes().load_now(0);
    }
    window_.set_fixed_step(scripted_step);
    window_.set_after_step([this] {
        if (const Input* input = engine_.system<Input>()) recorder_->observe_frame(*input);
    });
    engine_.log().info("recording: started; F2 or closing the window writes it");
}

bool WindowRecording::stop() {
    if (!recorder_) return true;
    window_.set_after_step({});
    window_.set_fixed_step(std::nullopt);
    const std::string text = recorder_->script(probes_.dump(engine_));
    const int64_t frames = recorder_->frames();
    // The text and the frame count are taken out above, since this destroys the recorder.
    recorder_.reset();
    const std::filesystem::path file = file_.empty() ? next_file() : file_;
    std::error_code ec;
    // `ec` is not read: if the folder is still missing, the open below fails and is logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    if (!(out << text) || !out.flush()) {
        engine_.log().error("recording: cannot write " + file.string());
        return false;
    }
    engine_.log().info("recording: wrote " + file.string() + " (" + std::to_string(frames) +
                       " frames)");
    return true;
}

void WindowRecording::toggle() {
    if (recording())
        stop();
    else
        start(true);
}

std::filesystem::path WindowRecording::next_file() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return data_folder_ / "recordings" / (std::string(stamp) + ".sim");
}

}  // namespace bi
