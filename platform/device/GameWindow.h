#pragma once
// The game in a window: opens the window and its GL context, hands the engine its screen size,
// sound device and vibration, then runs the frame loop: events, one engine step with the
// measured frame time, drawing, the buffer swap, and a wait to hold the engine's target frame
// rate. While minimised or in the background the game is paused and the loop only waits for
// events. F1 shows the frame-rate overlay.
//
// Scene loads that run in the background prepare on a worker thread here, so a loading screen
// keeps drawing.

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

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
};

class GameWindow {
public:
    // The window, or nullptr with the reason. The engine must outlive it.
    static std::unique_ptr<GameWindow> open(Engine& engine, const GameWindowOptions& options,
                                            std::string& why);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs until the window closes or the options say stop; 0, or 1 when the screenshot could not
    // be written.
    int run();

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    EventTranslator& events() { return *events_; }

private:
    GameWindow(Engine& engine, const GameWindowOptions& options);
    // Reads the pending events; false when the window is to close.
    bool pump_events(bool wait);
    bool write_screenshot();

    Engine& engine_;
    GameWindowOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<EventTranslator> events_;
    std::unique_ptr<DeviceHaptics> haptics_;
    bool overlay_ = false;
};

}  // namespace bi
