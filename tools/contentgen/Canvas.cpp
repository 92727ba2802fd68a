/*
 * Builds shapes as closures that answer a distance for a point, and turns them into pixels held as
 * floats. The shape functions only capture their parameters; the work happens when Canvas::fill
 * calls the closure at each pixel's centre and converts the distance to coverage. Fills blend with
 * what earlier calls left, so their order decides what ends on top, while set and
 * vertical_gradient overwrite.
 */
#include "tools/contentgen/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace contentgen {

namespace shapes {

Shape circle(glm::vec2 center, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - center) - radius; };
}

Shape ellipse(glm::vec2 center, glm::vec2 radii) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = (p - center) / radii;
        const float k = glm::length(q);
        // First-order distance: the implicit value over its gradient.
        const float gradient = glm::length(q / radii);
        // For radii (4, 2) and a point 6 right of the centre, k is 1.5 and gradient 0.375, giving
        // 2. At the centre itself the gradient is 0, so the depth to the nearest edge is returned
        // instead.
        return gradient > 0 ? (k - 1) * k / gradient : -std::min(radii.x, radii.y);
    };
}

Shape rounded_box(glm::vec2 center, glm::vec2 half_size, float corner) {
    return [=](glm::vec2 p) {
        // Measures from the box shrunk by `corner`, which is subtracted again below to round it.
        const glm::vec2 q = glm::abs(p - center) - half_size + corner;
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - corner;
    };
}

Shape polygon(std::vector<glm::vec2> points) {
    return [points = std::move(points)](glm::vec2 p) {
        float d = INFINITY;
        bool inside = false;
        // j trails i and starts at the last point, so the outline closes itself.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[j], b = points[i], e = b - a;
            const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::length(p - (a + t * e)));
            // Each edge crossed to the right of p flips `inside`. The uneven > tests count a
            // shared corner once and skip level edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * e.x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape ring(glm::vec2 center, float radius, float thickness) {
    return
        [=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; };
}

Shape star(glm::vec2 center, float outer, float inner, int points) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up; 5 points make ten corners 36 degrees apart, outer and inner in turn.
        const float a = glm::half_pi<float>() + glm::pi<float>() * float(i) / float(points);
        corners.push_back(center + (i % 2 ? inner : outer) * glm::vec2(std::cos(a), std::sin(a)));
    }
    return polygon(std::move(corners));
}

Shape intersect(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Shape subtract(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

}  // namespace shapes

Canvas::Canvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background.color()) {}

// Unchecked: x and y must lie within the canvas.
void Canvas::set(int x, int y, Rgba color) {
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = color.color();
}

Rgba Canvas::get(int x, int y) const {
    const glm::vec4& c = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    return {bi::Texture2D::to_byte(c.r), bi::Texture2D::to_byte(c.g), bi::Texture2D::to_byte(c.b),
            bi::Texture2D::to_byte(c.a)};
}

void Canvas::fill(const Shape& shape, Rgba color, float softness) {
    const glm::vec4 src = color.color();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float d = shape({float(x) + 0.5f, float(y) + 0.5f});
            // With softness 4, cover is full at d = -2, half at 0 and none from 2 outwards.
            // Softness must be above 0.
            const float cover = std::clamp(0.5f - d / softness, 0.f, 1.f);
            if (cover <= 0) continue;
            glm::vec4& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            // Source-over for straight alpha: dividing by out_a keeps a half-opaque colour
            // undarkened on an empty pixel.
            const float a = src.a * cover, out_a = a + dst.a * (1 - a);
            const glm::vec3 rgb =
                out_a > 0 ? (glm::vec3(src) * a + glm::vec3(dst) * dst.a * (1 - a)) / out_a
                          : glm::vec3(0);
            dst = {rgb, out_a};
        }
}

// Needs at least one stop, in rising order; rows beyond the end stops keep the end colours.
void Canvas::vertical_gradient(const std::vector<std::pair<float, Rgba>>& stops) {
    for (int y = 0; y < height_; ++y) {
        const float h = (float(y) + 0.5f) / float(height_);
        size_t i = 0;
        while (i + 2 < stops.size() && h > stops[i + 1].first) ++i;
        const auto& [h0, c0] = stops[i];
        const auto& [h1, c1] = stops[std::min(i + 1, stops.size() - 1)];
        const float t = h1 > h0 ? std::clamp((h - h0) / (h1 - h0), 0.f, 1.f) : 0.f;
        const glm::vec4 c = glm::mix(c0.color(), c1.color(), t);
        for (int x = 0; x < width_; ++x) pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
    }
}

bi::Texture2D Canvas::texture() const {
    bi::Texture2D t(width_, height_);
    t.set_pixels(pixels_);
    return t;
}

}  // namespace contentgen
