#pragma once
// The game's window and its GL context: OpenGL 3.3 core on the desktop (OpenGL ES 3.0 on phones),
// double-buffered with a depth buffer, portrait 540x960 unless asked otherwise, resizable.
// Sizes: the window's in its own units (pointer events come in these) and the drawable's in
// pixels (what is drawn and what the engine calls the screen); they differ on high-density
// screens.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace bi {

struct WindowOptions {
    std::string title = "Blend In";
    glm::ivec2 size{540, 960};
    bool hidden = false;  // tests and benchmarks draw off-screen
    bool gles =
        false;  // an OpenGL ES 3.0 context as on phones (always there), to check the shaders
};

class Window {
public:
    // The window, or nullptr with the reason (no display, no GL 3.3).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 window_size() const;
    glm::ivec2 drawable_size() const;
    uint32_t id() const;
    void swap();
    // The GL version and renderer strings, for the log.
    std::string describe() const;

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
};

}  // namespace bi
