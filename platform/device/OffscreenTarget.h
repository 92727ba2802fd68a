#pragma once
// A framebuffer of its own (colour and depth) for drawing without a visible window: the tests
// and benchmarks draw into it and read the pixels back.

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

namespace bi {

class Texture2D;

class OffscreenTarget {
public:
    explicit OffscreenTarget(glm::ivec2 size);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return complete_; }
    glm::ivec2 size() const { return size_; }
    // Makes this the target of drawing; `unbind` goes back to the window's.
    void bind() const;
    static void unbind();

private:
    glm::ivec2 size_;
    uint32_t framebuffer_ = 0, colour_ = 0, depth_ = 0;
    bool complete_ = false;
};

// The bound framebuffer's pixels, opaque, rows from the bottom as in a Texture2D.
std::shared_ptr<Texture2D> read_framebuffer(glm::ivec2 size);

}  // namespace bi
