#pragma once
// An axis-aligned rectangle on the screen, in pixels from the bottom-left corner.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace bi {

struct Rect {
    glm::vec2 min{0}, max{0};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
    // The part both rectangles cover (empty when they do not meet).
    Rect intersection(const Rect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace bi
