#pragma once
// A picture being drawn: exact pixels for masks, and for sprites shapes given by signed distance
// functions (negative inside, in pixels), filled with an anti-aliased edge and laid over what is
// there. Coordinates are pixels from the bottom-left, the way textures and uvs run; pixel (x, y)
// has its centre at (x + 0.5, y + 0.5).

#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture2D.h"
#include "tools/contentgen/Palette.h"

namespace contentgen {

using Shape = std::function<float(glm::vec2)>;

namespace shapes {
Shape circle(glm::vec2 center, float radius);
Shape ellipse(glm::vec2 center, glm::vec2 radii);  // approximate distance, good for edges
Shape rounded_box(glm::vec2 center, glm::vec2 half_size, float corner);
Shape polygon(std::vector<glm::vec2> points);  // any simple polygon
Shape ring(glm::vec2 center, float radius, float thickness);
Shape star(glm::vec2 center, float outer, float inner, int points);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
}  // namespace shapes

class Canvas {
public:
    Canvas(int width, int height, Rgba background = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }

    void set(int x, int y, Rgba color);
    Rgba get(int x, int y) const;
    // `color` over the shape; the edge blends across `softness` pixels (1 = crisp, more for
    // shadows).
    void fill(const Shape& shape, Rgba color, float softness = 1);
    // Rows coloured from `stops` (height 0..1 from the bottom, colour), blended in between.
    void vertical_gradient(const std::vector<std::pair<float, Rgba>>& stops);

    bi::Texture2D texture() const;

private:
    int width_, height_;
    std::vector<glm::vec4> pixels_;  // straight alpha, 0..1
};

}  // namespace contentgen
