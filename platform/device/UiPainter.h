#pragma once
// Draws interface elements from a canvas's draw list through a Painter2D, in whatever space the
// painter was begun in: screen pixels for a screen-space canvas, the canvas's plane for a
// world-space one. Images show their sprite tinted by the item's colour, whole or filled
// (horizontal, vertical, radial360); text is the bundled font at the item's scale. What is drawn
// is each item's rect, the same rect the pointer raycast tests.

#include <glm/glm.hpp>

#include "platform/device/Painter2D.h"
#include "platform/ui/Rect.h"

namespace bi {

class Canvas;
class GpuResources;
class TextCache;
struct UiDrawItem;

class UiPainter {
public:
    UiPainter(GpuResources& gpu, TextCache& text);

    bool ready() const { return painter_.ready(); }
    const std::string& error() const { return painter_.error(); }
    Painter2D& painter() { return painter_; }

    // One element, into the painter as it was begun.
    void draw(const UiDrawItem& item);
    // A world-space canvas seen through `view_projection`: begins and ends the painter.
    void draw_world_canvas(const Canvas& canvas, const glm::mat4& view_projection);

    // Text placed in `rect` by the alignment, in whole units (for drawing and for tests).
    static Rect place_text(const Rect& rect, glm::vec2 text_size, int alignment);

private:
    void draw_image(const UiDrawItem& item);
    void draw_text(const UiDrawItem& item);

    GpuResources& gpu_;
    TextCache& text_;
    Painter2D painter_;
};

}  // namespace bi
