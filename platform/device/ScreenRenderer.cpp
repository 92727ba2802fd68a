/*
 * Draws the flat layer of a frame between one `begin` and one `end` of the shared painter.
 * Indicators go first and so lie under the interface; then come the merged list of elements and
 * videos, the names of unplaced videos and the overlay lines. Which videos play is remembered
 * between frames in `playing_videos_`, brought up to date from the audio system's requests before
 * the list is built.
 */
#include "platform/device/ScreenRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/VideoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/device/GpuResources.h"
#include "platform/device/ScreenDrawList.h"
#include "platform/device/TextCache.h"
#include "platform/device/UiPainter.h"
#include "platform/render/Camera.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bi {

ScreenRenderer::ScreenRenderer(GpuResources& gpu, TextCache& text, UiPainter& ui)
    : gpu_(gpu), text_(text), ui_(ui), painter_(ui.painter()) {}

void ScreenRenderer::draw(Engine& engine, glm::ivec2 viewport,
                          const std::vector<std::string>& overlay_lines) {
    const glm::vec2 screen(viewport);
    painter_.begin(screen);
    draw_indicators(engine, screen);
    track_videos(engine);
    const ScreenDrawList list = screen_draw_list(engine, playing_videos_);
    // A fiftieth of the screen's height, but at least 12: 1080 gives 21, and 500 gives 12.
    const int label_size = std::max(12, int(screen.y / 50));
    for (const ScreenDrawEntry& entry : list.entries) {
        if (!entry.video) {
            ui_.draw(entry.ui);
            continue;
        }
        painter_.set_clip(&entry.ui.clip);
        draw_video(engine, *entry.video, entry.ui.rect, label_size);
    }
    // The last video's clip would otherwise cut off the labels below.
    painter_.set_clip(nullptr);
    for (size_t i = 0; i < list.unplaced.size(); ++i) {
        // Labels run downwards from 90% of the height: at 1080 with size 21, the first top is at
        // 972 and the next at 940.5.
        const glm::vec2 at(6, screen.y * 0.9f - float(i) * float(label_size) * 1.5f);
        draw_label("video: " + list.unplaced[i]->clip, at, label_size, {0.9f, 0.9f, 0.9f, 1});
    }
    const int overlay_size = std::max(12, int(std::lround(screen.y / 60.f)));
    for (size_t i = 0; i < overlay_lines.size(); ++i) {
        const glm::vec2 at(6, screen.y - 6 - float(i) * float(overlay_size) * 1.3f);
        draw_label(overlay_lines[i], at, overlay_size, colors::white);
    }
    painter_.end();
}

void ScreenRenderer::draw_indicators(Engine& engine, glm::vec2 screen) {
    const RenderWorld* world = engine.system<RenderWorld>();
    const Camera* camera = world ? world->main_camera() : nullptr;
    if (!camera) return;
    const float size = OffScreenIndicatorTarget::drawn_size(screen);
    const UiSystem* ui = engine.system<UiSystem>();
    // Each indicator is taken by value, as `keep_clear` may give back a changed one to draw in its
    // place.
    for (ScreenIndicator indicator : world->indicators(*camera, size)) {
        if (!indicator.off_screen || !indicator.target) continue;
        if (ui) indicator = ui->keep_clear(indicator, size);
        const OffScreenIndicatorTarget& target = *indicator.target;
        const glm::vec2 at = indicator.edge_position;
        const Rect icon{at - size * 0.4f, at + size * 0.4f};
        painter_.quad(icon, gpu_.texture(target.icon), target.color);
        const float a = glm::radians(indicator.angle_degrees);
        const glm::vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
        // The arrow lies outside the icon, pointing along `dir`. At size 100 the icon reaches 40
        // from the centre, the arrow's base lies at 50 and is 50 wide, and its tip is at 85. An
        // angle of 0 points right and 90 up.
        const Vertex2D arrow[3] = {
            {at + dir * size * 0.85f, {0.5f, 0.5f}, target.color},
            {at + dir * size * 0.5f + side * size * 0.25f, {0.5f, 0.5f}, target.color},
            {at + dir * size * 0.5f - side * size * 0.25f, {0.5f, 0.5f}, target.color}};
        painter_.triangles(arrow, gpu_.white_texture());
    }
}

void ScreenRenderer::track_videos(Engine& engine) {
    const AudioSystem* audio = engine.system<AudioSystem>();
    if (!audio) return;
    const auto& requests = audio->requests();
    auto first_new = requests.end();
    // Walks back from the newest request, which relies on their being in time order. With 2.0 seen
    // last, requests at 1.5, 2.0, 2.5 and 3.0 leave the last two as new.
    while (first_new != requests.begin() && std::prev(first_new)->at > requests_seen_until_)
        --first_new;
    // New requests are applied oldest first, so a play followed by a stop in the same frame leaves
    // the video out.
    for (auto it = first_new; it != requests.end(); ++it) {
        if (it->kind == AudioRequest::Kind::play_video) playing_videos_.push_back(it->object);
        if (it->kind == AudioRequest::Kind::stop_video) std::erase(playing_videos_, it->object);
    }
    requests_seen_until_ = engine.time().realtime_since_startup();
}

void ScreenRenderer::draw_video(Engine& engine, const VideoPlayer& player, const Rect& r,
                                int label_size) {
    // A clip that is itself a picture stands in as a still; anything else gets a dark panel with
    // its name.
    if (const auto poster = poster_of(engine, player)) {
        painter_.quad(r, gpu_.texture(poster), colors::white);
        if (!player.title.empty()) draw_title(player.title, r, label_size);
        return;
    }
    painter_.quad(r, gpu_.white_texture(), {0.08f, 0.08f, 0.1f, 1});
    draw_label("video: " + player.clip, {r.min.x + 8, r.max.y - 8}, label_size,
               {0.8f, 0.8f, 0.8f, 1});
}

std::shared_ptr<Texture2D> ScreenRenderer::poster_of(Engine& engine, const VideoPlayer& player) {
    if (!player.clip.ends_with(".png")) return nullptr;
    std::string why;
    // The reason for a failed load is not passed on; a null result leads the caller to the dark
    // panel.
    return engine.assets().load<Texture2D>(player.clip, why);
}

void ScreenRenderer::draw_title(const std::string& title, const Rect& poster, int largest_size) {
    // The largest size up to `largest_size` at which the title fits the poster's width.
    const float room = poster.max.x - poster.min.x - 12;
    int size = largest_size;
    // Each round fetches the text one size smaller. It stops at 8 even if the title is still too
    // wide, and at once if there is no image.
    for (const TextImage* image = text_.get(title, size, false);
         image && image->size.x > room && size > 8; image = text_.get(title, size, false))
        --size;
    // The label hangs from its top edge, so that edge is raised by the text size plus a margin to
    // keep the title near the poster's bottom.
    draw_label(title, {poster.min.x + 6, poster.min.y + float(size) + 10}, size, colors::white);
}

void ScreenRenderer::draw_label(const std::string& text, glm::vec2 top_left, int pixel_size,
                                const Color& color) {
    const TextImage* image = text_.get(text, pixel_size, false);
    if (!image) return;
    const glm::vec2 size(image->size);
    const Rect r{{top_left.x, top_left.y - size.y}, {top_left.x + size.x, top_left.y}};
    // A translucent backing, 3 pixels larger on every side, goes down first to keep the text
    // readable over what lies below.
    painter_.quad({r.min - 3.f, r.max + 3.f}, gpu_.white_texture(), {0, 0, 0, 0.55f});
    // The texture's v is flipped: the rectangle's bottom takes v = 1 and its top v = 0, since the
    // painter's y runs upwards.
    painter_.quad(r, image->texture, color, {0, 1}, {1, 0});
}

}  // namespace bi
