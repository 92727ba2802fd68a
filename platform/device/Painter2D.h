#pragma once
// Flat drawing in screen pixels from the bottom-left, the engine's screen convention: textured,
// tinted triangles batched until the texture changes, blended over what is there. The interface,
// the off-screen indicators and the overlays draw through it.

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
    // `uv_min`/`uv_max` are the texture coordinates at `rect.min`/`rect.max`.
    void quad(const Rect& rect, uint32_t texture, const Color& color, glm::vec2 uv_min = {0, 0},
              glm::vec2 uv_max = {1, 1});
    void triangles(std::span<const Vertex2D> vertices, uint32_t texture);
    void end();

    // Triangles drawn since `begin`, for tests and the overlay.
    size_t triangle_count() const { return triangles_; }

private:
    void flush();

    ShaderProgram program_;
    bool ready_ = false;
    std::string error_;
    uint32_t vertex_array_ = 0, vertex_buffer_ = 0, sampler_ = 0;
    std::vector<Vertex2D> batch_;
    uint32_t texture_ = 0;
    size_t triangles_ = 0;
};

}  // namespace bi
