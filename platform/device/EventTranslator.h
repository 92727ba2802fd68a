#pragma once
// Turns the window's events into the engine's terms:
//   - the primary pointer: the left mouse button, or the first finger down (touch positions
//     are fractions of the window); both flipped to pixels from the bottom-left of the drawable,
//     the engine's screen convention. Mouse events SDL makes up from touches are skipped, so a
//     tap counts once;
//   - keys the game reads (letters, digits, space, return, escape, arrows) into bi::Input; key
//     repeats are dropped. F1 is the window's own (the frame-rate overlay);
//   - the screen size, into both the RenderWorld and the UiSystem;
//   - focus and pause: losing the focus calls Engine::set_focused(false), minimising or going
//     to the background calls Engine::set_paused(true), each once, and both flush the save
//     file; getting them back calls the reverse. Keys and the pointer held when the focus goes
//     are released, since their releases will go elsewhere.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

union SDL_Event;

namespace bi {

class Engine;

class EventTranslator {
public:
    enum class Action { none, quit, toggle_overlay, toggle_recording, resized };

    explicit EventTranslator(Engine& engine) : engine_(engine) {}

    Action handle(const SDL_Event& event);
    // The window's size in its own units and the drawable's in pixels; the drawable's becomes
    // the engine's screen size.
    void set_sizes(glm::ivec2 window, glm::ivec2 drawable);
    // Window coordinates (y down) to engine screen pixels (y up), at the pixel's centre.
    glm::vec2 to_screen(float window_x, float window_y) const;

    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

    static std::optional<Key> key_for(int sdl_keycode);

private:
    void set_focused(bool focused);
    void set_paused(bool paused);
    void flush_save();

    Engine& engine_;
    glm::vec2 window_{540, 960}, drawable_{540, 960};
    bool focused_ = true, paused_ = false;
    bool mouse_held_ = false;
    std::optional<int64_t> finger_;  // the touch that is the primary pointer
    std::vector<Key> held_keys_;
};

}  // namespace bi
