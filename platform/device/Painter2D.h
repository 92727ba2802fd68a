#pragma once
// Flat drawing in screen pixels from the bottom-left, the engine's screen convention: textured,
// tinted triangles batched until the texture changes, blended over what is there. The interface,
// the off-screen indicators and the overlays draw through it. Begun in the world instead, the
// same points lie in a plane that a matrix takes to the camera's clip space (a world-space
// canvas), and what the world drew in front of them hides them.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/device/ShaderProgram.h"
#include "platform/ui/Rect.h"

namespace bi {

struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};

class Painter2D {
public:
    Painter2D();
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    void begin(glm::vec2 screen_size);
    // Points of a plane, `plane_to_clip` taking them to clip space; depth tested, not written.
    void begin_in_world(const glm::mat4& plane_to_clip);
    // `uv_min`/`uv_max` are the texture coordinates at `rect.min`/`rect.max`.
    void quad(const Rect& rect, uint32_t texture, const Color& color, glm::vec2 uv_min = {0, 0},
              glm::vec2 uv_max = {1, 1});
    void triangles(std::span<const Vertex2D> vertices, uint32_t texture);
    // On the screen, what is drawn from now on shows only within `clip` (nullptr: everywhere);
    // in the world it is ignored. `begin` and `end` clear it.
    void set_clip(const Rect* clip);
    void end();

    // Triangles and draw calls since `begin`, for tests, the overlay and the world's figures.
    size_t triangle_count() const { return triangles_; }
    size_t draw_count() const { return draws_; }

private:
    void start(const glm::mat4& projection);
    void flush();

    ShaderProgram program_;
    bool ready_ = false;
    std::string error_;
    uint32_t vertex_array_ = 0, vertex_buffer_ = 0, sampler_ = 0;
    std::vector<Vertex2D> batch_;
    uint32_t texture_ = 0;
    bool on_screen_ = false;
    bool clipping_ = false;
    Rect clip_;
    size_t triangles_ = 0, draws_ = 0;
};

}  // namespace bi
