#pragma once
// Everything drawn flat over the world, in screen pixels from the bottom-left:
//   1. off-screen indicators of the main camera: the target's icon (a disc without one) tinted
//      its colour at the screen's edge, with an arrow towards the target;
//   2. the screen draw list (ScreenDrawList.h): the screen-space canvases, lowest sort order
//      first, each in hierarchy order, drawn by the UiPainter (world-space canvases are the
//      world's), with each playing video in its place among them: its poster (there is no
//      decoder) or a dark panel in the video object's interface rect;
//   3. a small badge in the top-left corner for each playing video with no interface rect;
//   4. overlay lines (the frame-rate counter) in the top-left corner.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/device/Painter2D.h"

namespace bi {

class Engine;
class Texture2D;
class VideoPlayer;
class GpuResources;
class TextCache;
class UiPainter;

class ScreenRenderer {
public:
    // Draws through `ui`'s painter, which the world's canvases share.
    ScreenRenderer(GpuResources& gpu, TextCache& text, UiPainter& ui);

    void draw(Engine& engine, glm::ivec2 viewport, const std::vector<std::string>& overlay_lines);

private:
    void draw_indicators(Engine& engine, glm::vec2 screen);
    void draw_video(Engine& engine, const VideoPlayer& player, const Rect& rect, int label_size);
    void draw_label(const std::string& text, glm::vec2 top_left, int pixel_size,
                    const Color& color);
    void track_videos(Engine& engine);
    void draw_title(const std::string& title, const Rect& poster, int largest_size);
    // A clip that is a PNG picture stands for its video's poster; nullptr for any other clip.
    static std::shared_ptr<Texture2D> poster_of(Engine& engine, const VideoPlayer& player);

    GpuResources& gpu_;
    TextCache& text_;
    UiPainter& ui_;
    Painter2D& painter_;
    std::vector<std::string> playing_videos_;  // object paths, from the audio system's requests
    double requests_seen_until_ = -1;
};

}  // namespace bi
