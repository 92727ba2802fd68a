#pragma once
// The game in a window: opens the window and its GL context, hands the engine its screen size,
// sound device and vibration, then runs the frame loop: events, one engine step with the
// measured frame time, drawing, the buffer swap, and a wait to hold the engine's target frame
// rate. While minimised or in the background the game is paused and the loop only waits for
// events. F1 shows the overlay: frame rate, work per frame and resident memory.
//
// Scene loads that run in the background prepare on a worker thread here (unless the options
// say otherwise), so a loading screen keeps drawing.
//
// Scripted play drives the same frames one at a time (`frame`) with a fixed step of its own; a
// recording runs the window's own loop on a fixed step (`set_fixed_step`) and hears each frame
// after its step (`set_after_step`) and the recording key, F2 (`set_on_record_key`).

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/device/FrameStats.h"

namespace bi {

class DeviceHaptics;
class Engine;
class EventTranslator;
class Renderer;
class Window;

struct GameWindowOptions {
    glm::ivec2 size{540, 960};
    int frames = 0;                    // stop after this many drawn frames; 0 runs until closed
    std::filesystem::path screenshot;  // a PNG of the window once `screenshot_after` seconds ran,
    double screenshot_after = 0;       // then stop
    bool hidden = false;
    // Background scene loads prepare on a worker thread, so the loading screen keeps drawing;
    // without, they prepare at the end of a frame as in headless runs, the same on every run.
    bool threaded_loads = true;
};

class GameWindow {
public:
    // The window, or nullptr with the reason. The engine must outlive it.
    static std::unique_ptr<GameWindow> open(Engine& engine, const GameWindowOptions& options,
                                            std::string& why);
    // Logs the resident memory, now and at its peak.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs until the window closes or the options say stop; 0, or 1 when the screenshot could not
    // be written.
    int run();

    // One frame: the pending events, one engine step of `delta` seconds, drawing, the swap and
    // the wait that holds the target frame rate. While the game is paused it first waits for the
    // events that resume it. False, with nothing stepped or drawn, when the window is to close.
    bool frame(float delta);
    // True once the frames the options allow are drawn.
    bool out_of_frames() const { return options_.frames > 0 && frames_ >= options_.frames; }
    int frames() const { return frames_; }
    // The game as it stands, drawn again (no step) and written as a PNG; false with the reason
    // logged.
    bool write_screenshot(const std::filesystem::path& file);

    // Steps `run` takes instead of the measured frame time; nullopt goes back to measuring. On a
    // fixed step a slow machine plays slower instead of skipping time.
    void set_fixed_step(std::optional<float> step) { fixed_step_ = step; }
    void set_after_step(std::function<void()> after) { after_step_ = std::move(after); }
    void set_on_record_key(std::function<void()> on_key) { on_record_key_ = std::move(on_key); }
    // What draws each frame and shows it; empty: the renderer, then the buffer swap. A fault in
    // it is logged (the first only) and the game goes on.
    void set_draw_step(std::function<void()> draw) { draw_step_ = std::move(draw); }

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    EventTranslator& events() { return *events_; }

private:
    GameWindow(Engine& engine, const GameWindowOptions& options);
    // Reads the pending events; false when the window is to close.
    bool pump_events(bool wait);

    Engine& engine_;
    GameWindowOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<EventTranslator> events_;
    std::unique_ptr<DeviceHaptics> haptics_;
    bool overlay_ = false;
    std::optional<float> fixed_step_;
    std::function<void()> after_step_, on_record_key_, draw_step_;

    // The frame clock, in performance-counter ticks: when the current frame began and when the
    // next one is due, on a fixed schedule; unset until the first frame.
    uint64_t frame_start_ = 0, deadline_ = 0;
    float measured_;  // the last frame's length, the next step of a free-running loop
    int frames_ = 0;
    bool draw_failed_ = false;
    FrameStats frame_times_, work_times_;
};

}  // namespace bi
