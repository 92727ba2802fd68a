/*
 * Turns each interface element into textured quads or triangles for the painter. draw() sets the
 * element's clip and passes it on as an image or as text; an image is cut down to its fill amount,
 * while text is laid out, fetched as a texture from the text cache and placed in the rect. draw()
 * expects a painter already begun, whereas draw_world_canvas() begins and ends it itself.
 */
#include "platform/device/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/device/GpuResources.h"
#include "platform/device/TextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace bi {

namespace {

// A point of the rect's border seen from its centre at `degrees`, measured in the rect's own
// square space, as fill amounts are.
glm::vec2 border_point(const Rect& r, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d(std::cos(a), std::sin(a));
    // Stretches the direction until its larger part is 1, which puts it on the border of a square
    // from -1 to 1; half the rect's size then scales it. At 45 degrees (0.707, 0.707) times 1.414
    // is (1, 1), the rect's corner whatever its proportions.
    const float t = 1.f / std::max(std::abs(d.x), std::abs(d.y));
    return r.center() + d * t * (r.size() * 0.5f);
}

// Where `p` lies in the rect, 0 to 1 from its minimum corner, so a part of the rect shows the
// matching part of the sprite. A rect without width or height gives 0 instead of dividing by zero.
glm::vec2 uv_at(const Rect& r, glm::vec2 p) {
    const glm::vec2 size = r.size();
    return {size.x > 0 ? (p.x - r.min.x) / size.x : 0, size.y > 0 ? (p.y - r.min.y) / size.y : 0};
}

// A radial fill as a fan from the centre: the start and end of the sweep and every corner
// between, so each edge of the fan lies on the border.
std::vector<Vertex2D> radial_fill(const Rect& r, int origin, bool clockwise, float amount,
                                  const Color& color) {
    // Origins 0 to 3 start at the bottom (-90 degrees), right (0), top (90) and left (180).
    const float start = -90.f + 90.f * float(std::clamp(origin, 0, 3));
    // Angles grow counter-clockwise, so a clockwise sweep is negative.
    const float sweep = 360.f * amount * (clockwise ? -1.f : 1.f);
    std::vector<float> angles{start};
    // The start lies between -90 and 180 and the sweep is at most a full turn, so angles stay
    // within -450 to 540. Each corner is tried at four turns (45 as -675, -315, 45 and 405), which
    // covers that range in both directions.
    for (int k = 0; k < 4; ++k) {
        // Corners at 45 + 90k degrees, taken as the sweep reaches them.
        for (float corner = 45.f + 90.f * float(k) - 720.f; corner < 720.f; corner += 360.f) {
            // How far along the sweep the corner lies. From the bottom, counter-clockwise, at
            // amount 0.5, the corners at -45 and 45 lie 45 and 135 along and are kept: the angles
            // become -90, -45, 45, 90, three triangles.
            const float along = (corner - start) * (clockwise ? -1.f : 1.f);
            if (along > 0 && along < std::abs(sweep)) angles.push_back(corner);
        }
    }
    angles.push_back(start + sweep);
    // Corners were gathered by k, not in sweep order. The first and last angles are the sweep's
    // ends and stay where they are.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return clockwise ? a > b : a < b; });
    std::vector<Vertex2D> out;
    const glm::vec2 c = r.center();
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const glm::vec2 p = border_point(r, angles[i]), q = border_point(r, angles[i + 1]);
        out.push_back({c, uv_at(r, c), color});
        out.push_back({p, uv_at(r, p), color});
        out.push_back({q, uv_at(r, q), color});
    }
    return out;
}

// The column of the alignment, counted as in place_text(); it lines up the lines of one text with
// each other, while place_text() sets the whole block in the rect.
LineAlign line_align(int alignment) {
    switch (alignment % 3) {
        case 0:
            return LineAlign::left;
        case 1:
            return LineAlign::center;
        default:
            return LineAlign::right;
    }
}

}  // namespace

UiPainter::UiPainter(GpuResources& gpu, TextCache& text) : gpu_(gpu), text_(text) {}

Rect UiPainter::place_text(const Rect& rect, glm::vec2 size, int alignment) {
    // TextAlignment runs upper, middle, lower rows of left, centre, right.
    const int column = alignment % 3, row = alignment / 3;
    // In a rect from 0 to 100, text 30 wide starts at 0, 35 or 70.
    const float x = column == 0   ? rect.min.x
                    : column == 1 ? rect.center().x - size.x * 0.5f
                                  : rect.max.x - size.x;
    const float y = row == 0   ? rect.max.y - size.y
                    : row == 1 ? rect.center().y - size.y * 0.5f
                               : rect.min.y;
    // Whole pixels keep the glyphs sharp.
    const glm::vec2 min(std::round(x), std::round(y));
    return {min, min + size};
}

void UiPainter::draw(const UiDrawItem& item) {
    // Set for every element, null included, so one element's clip does not carry over to the next.
    painter_.set_clip(item.clipped ? &item.clip : nullptr);
    if (item.image)
        draw_image(item);
    else if (item.text)
        draw_text(item);
}

void UiPainter::draw_world_canvas(const Canvas& canvas, const glm::mat4& view_projection) {
    painter_.begin_in_world(view_projection * canvas.plane_to_world());
    for (const UiDrawItem& item : canvas.draw_list()) draw(item);
    painter_.end();
}

void UiPainter::draw_image(const UiDrawItem& item) {
    const Image& image = *item.image;
    // Written as a negation so that a NaN alpha is skipped as well.
    if (!(item.color.a > 0)) return;
    const uint32_t texture = gpu_.texture(image.sprite);
    const Rect r = item.rect;
    if (image.type == ImageType::simple) return painter_.quad(r, texture, item.color);
    const float f = image.fill_amount();
    if (f <= 0) return;
    switch (image.fill_method) {
        // The quad and its texture coordinates are cut alike, so the sprite is revealed, not
        // squeezed: at 0.25 of a 200 wide rect, the left 50 units show u from 0 to 0.25.
        case FillMethod::horizontal: {
            const float w = r.size().x * f;
            const bool from_right = image.fill_origin == 1;
            const Rect part = from_right ? Rect{{r.max.x - w, r.min.y}, r.max}
                                         : Rect{r.min, {r.min.x + w, r.max.y}};
            return painter_.quad(part, texture, item.color, uv_at(r, part.min), uv_at(r, part.max));
        }
        case FillMethod::vertical: {
            const float h = r.size().y * f;
            const bool from_top = image.fill_origin == 1;
            const Rect part = from_top ? Rect{{r.min.x, r.max.y - h}, r.max}
                                       : Rect{r.min, {r.max.x, r.min.y + h}};
            return painter_.quad(part, texture, item.color, uv_at(r, part.min), uv_at(r, part.max));
        }
        case FillMethod::radial360: {
            // A full circle is the whole rect, so one plain quad does.
            if (f >= 1) return painter_.quad(r, texture, item.color);
            const std::vector<Vertex2D> fan =
                radial_fill(r, image.fill_origin, image.fill_clockwise, f, item.color);
            return painter_.triangles(fan, texture);
        }
    }
}

void UiPainter::draw_text(const UiDrawItem& item) {
    const Text& text = *item.text;
    if (!(item.color.a > 0)) return;
    const TextLayout layout = layout_text(text, item.rect.size(), item.scale.y, text_);
    const int alignment = int(text.alignment);
    const TextImage* image =
        text_.get(layout.joined(), layout.size, text.bold, line_align(alignment));
    // Null for empty text, text of no width or a missing font: nothing to draw.
    if (!image) return;
    // Placed by the size of the rendered image, so the quad maps its pixels one to one in screen
    // space.
    const Rect placed = place_text(item.rect, glm::vec2(image->size), alignment);
    // The rendered rows are top first.
    if (text.outline.a > 0) {
        // The glyphs again, darker, a little off in eight directions: a ring round each.
        Color ring = text.outline;
        // The ring fades along with the element.
        ring.a *= item.alpha;
        // The ring grows with the text, 2 at size 36, and is never thinner than 1.
        const float width = std::max(1.f, float(layout.size) / 18.f);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (!dx && !dy) continue;
                const glm::vec2 off = glm::vec2(dx, dy) * width;
                painter_.quad({placed.min + off, placed.max + off}, image->texture, ring, {0, 1},
                              {1, 0});
            }
    }
    // Drawn last, so the glyphs cover the inner part of the ring.
    painter_.quad(placed, image->texture, item.color, {0, 1}, {1, 0});
}

}  // namespace bi
