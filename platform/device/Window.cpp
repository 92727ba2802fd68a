/*
 * Opens an SDL window with a GL context and hands both to a Window object that owns them. open()
 * goes step by step (video system, attributes, window, context), and a step that fails undoes the
 * earlier ones and gives its reason in `why`. The destructor releases the same things in reverse
 * order.
 */
#include "platform/device/Window.h"

#include <SDL.h>

#include "platform/device/GlApi.h"

namespace bi {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("cannot start the video system (") + SDL_GetError() + ")";
        return nullptr;
    }
#if defined(__ANDROID__)
    const bool gles = true;
#else
    const bool gles = options.gles;
#endif
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.x, options.size.y, flags);
    if (!window) {
        why = std::string("cannot open a window (") + SDL_GetError() + ")";
        // Balances SDL_InitSubSystem; the calls are counted, so other users of the video system
        // are not affected.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        why = std::string("cannot make an ") + (gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
              " context (" + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The frame loop paces itself to the target frame rate; a blocking swap would add to it.
    SDL_GL_SetSwapInterval(0);
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<Window>(new Window(window, context));
}

// The context goes before the window it was made for, and the video system last.
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::window_size() const {
    glm::ivec2 s;
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

// May exceed window_size() on a high-density screen, so viewports take this one.
glm::ivec2 Window::drawable_size() const {
    glm::ivec2 s;
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

std::string Window::describe() const {
    const auto text = [](GLenum name) {
        // Null when no context is current; "?" then stands in, since a std::string cannot be made
        // from null.
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace bi
