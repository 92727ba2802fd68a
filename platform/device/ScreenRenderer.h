#pragma once
// Everything drawn flat over the world, in screen pixels from the bottom-left:
//   1. off-screen indicators of the main camera: the target's icon (a disc without one) tinted
//      its colour at the screen's edge, with an arrow towards the target;
//   2. the canvases, lowest sort order first, each in its draw list's order (hierarchy order):
//      images with their sprite, colour and fill (horizontal, vertical, radial360), text with
//      the bundled font, group alpha already in each item's colour. What is drawn is each
//      item's rect, the same rect the pointer raycast tests;
//   3. a placeholder for each playing video (there is no decoder): a dark panel in the video
//      object's interface rect, or a small badge in the top-left corner when it has none;
//   4. overlay lines (the frame-rate counter) in the top-left corner.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/device/Painter2D.h"
#include "platform/ui/Rect.h"

namespace bi {

class Engine;
class GpuResources;
class Image;
class Text;
class TextCache;
struct UiDrawItem;

class ScreenRenderer {
public:
    ScreenRenderer(GpuResources& gpu, TextCache& text);

    bool ready() const { return painter_.ready(); }
    const std::string& error() const { return painter_.error(); }

    void draw(Engine& engine, glm::ivec2 viewport, const std::vector<std::string>& overlay_lines);
    size_t triangle_count() const { return painter_.triangle_count(); }

    // Text placed in `rect` by the alignment, in screen pixels (for drawing and for tests).
    static Rect place_text(const Rect& rect, glm::vec2 text_size, int alignment);

private:
    void draw_indicators(Engine& engine, glm::vec2 screen);
    void draw_image(const UiDrawItem& item);
    void draw_text(const UiDrawItem& item);
    void draw_videos(Engine& engine, glm::vec2 screen);
    void draw_label(const std::string& text, glm::vec2 top_left, int pixel_size,
                    const Color& color);
    void track_videos(Engine& engine);

    GpuResources& gpu_;
    TextCache& text_;
    Painter2D painter_;
    std::vector<std::string> playing_videos_;  // object paths, from the audio system's requests
    double requests_seen_until_ = -1;
};

}  // namespace bi
