#include "platform/device/ScreenRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/VideoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/device/GpuResources.h"
#include "platform/device/TextCache.h"
#include "platform/render/Camera.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace bi {

namespace {

// A point of the rect's border seen from its centre at `degrees`, measured in the rect's own
// square space, as fill amounts are.
glm::vec2 border_point(const Rect& r, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d(std::cos(a), std::sin(a));
    const float t = 1.f / std::max(std::abs(d.x), std::abs(d.y));
    return r.center() + d * t * (r.size() * 0.5f);
}

glm::vec2 uv_at(const Rect& r, glm::vec2 p) {
    const glm::vec2 size = r.size();
    return {size.x > 0 ? (p.x - r.min.x) / size.x : 0, size.y > 0 ? (p.y - r.min.y) / size.y : 0};
}

// A radial fill as a fan from the centre: the start and end of the sweep and every corner
// between, so each edge of the fan lies on the border.
std::vector<Vertex2D> radial_fill(const Rect& r, int origin, bool clockwise, float amount,
                                  const Color& color) {
    const float start = -90.f + 90.f * float(std::clamp(origin, 0, 3));
    const float sweep = 360.f * amount * (clockwise ? -1.f : 1.f);
    std::vector<float> angles{start};
    for (int k = 0; k < 4; ++k) {
        // Corners at 45 + 90k degrees, taken as the sweep reaches them.
        for (float corner = 45.f + 90.f * float(k) - 720.f; corner < 720.f; corner += 360.f) {
            const float along = (corner - start) * (clockwise ? -1.f : 1.f);
            if (along > 0 && along < std::abs(sweep)) angles.push_back(corner);
        }
    }
    angles.push_back(start + sweep);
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

ScreenRenderer::ScreenRenderer(GpuResources& gpu, TextCache& text) : gpu_(gpu), text_(text) {}

Rect ScreenRenderer::place_text(const Rect& rect, glm::vec2 size, int alignment) {
    // TextAlignment runs upper, middle, lower rows of left, centre, right.
    const int column = alignment % 3, row = alignment / 3;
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

void ScreenRenderer::draw(Engine& engine, glm::ivec2 viewport,
                          const std::vector<std::string>& overlay_lines) {
    const glm::vec2 screen(viewport);
    painter_.begin(screen);
    draw_indicators(engine, screen);
    if (const UiSystem* ui = engine.system<UiSystem>())
        for (const Canvas* canvas : ui->canvases())
            for (const UiDrawItem& item : canvas->draw_list()) {
                if (item.image)
                    draw_image(item);
                else if (item.text)
                    draw_text(item);
            }
    track_videos(engine);
    draw_videos(engine, screen);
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
    const float size = std::min(screen.x, screen.y) * 0.08f;
    for (const ScreenIndicator& indicator : world->indicators(*camera, size)) {
        if (!indicator.off_screen || !indicator.target) continue;
        const OffScreenIndicatorTarget& target = *indicator.target;
        const glm::vec2 at = indicator.edge_position;
        const Rect icon{at - size * 0.4f, at + size * 0.4f};
        painter_.quad(icon, gpu_.texture(target.icon), target.color);
        const float a = glm::radians(indicator.angle_degrees);
        const glm::vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
        const Vertex2D arrow[3] = {
            {at + dir * size * 0.85f, {0.5f, 0.5f}, target.color},
            {at + dir * size * 0.5f + side * size * 0.25f, {0.5f, 0.5f}, target.color},
            {at + dir * size * 0.5f - side * size * 0.25f, {0.5f, 0.5f}, target.color}};
        painter_.triangles(arrow, gpu_.white_texture());
    }
}

void ScreenRenderer::draw_image(const UiDrawItem& item) {
    const Image& image = *item.image;
    if (!(item.color.a > 0)) return;
    const uint32_t texture = gpu_.texture(image.sprite);
    const Rect r = item.rect;
    if (image.type == ImageType::simple) return painter_.quad(r, texture, item.color);
    const float f = image.fill_amount();
    if (f <= 0) return;
    switch (image.fill_method) {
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
            if (f >= 1) return painter_.quad(r, texture, item.color);
            const std::vector<Vertex2D> fan =
                radial_fill(r, image.fill_origin, image.fill_clockwise, f, item.color);
            return painter_.triangles(fan, texture);
        }
    }
}

void ScreenRenderer::draw_text(const UiDrawItem& item) {
    const Text& text = *item.text;
    if (!(item.color.a > 0)) return;
    const int pixels = int(std::lround(float(text.font_size) * item.scale.y));
    if (pixels <= 0) return;
    const int alignment = int(text.alignment);
    const TextImage* image = text_.get(text.text, pixels, text.bold, line_align(alignment));
    if (!image) return;
    const Rect placed = place_text(item.rect, glm::vec2(image->size), alignment);
    // The rendered rows are top first.
    painter_.quad(placed, image->texture, item.color, {0, 1}, {1, 0});
}

void ScreenRenderer::track_videos(Engine& engine) {
    const AudioSystem* audio = engine.system<AudioSystem>();
    if (!audio) return;
    const auto& requests = audio->requests();
    auto first_new = requests.end();
    while (first_new != requests.begin() && std::prev(first_new)->at > requests_seen_until_)
        --first_new;
    for (auto it = first_new; it != requests.end(); ++it) {
        if (it->kind == AudioRequest::Kind::play_video) playing_videos_.push_back(it->object);
        if (it->kind == AudioRequest::Kind::stop_video) std::erase(playing_videos_, it->object);
    }
    requests_seen_until_ = engine.time().realtime_since_startup();
}

void ScreenRenderer::draw_videos(Engine& engine, glm::vec2 screen) {
    int badges = 0;
    for (const std::string& path : playing_videos_) {
        const GameObject* object = engine.scene().find(path);
        const VideoPlayer* player = object ? object->get_component<VideoPlayer>() : nullptr;
        if (!player || !player->is_playing()) continue;
        const int label_size = std::max(12, int(screen.y / 50));
        const std::string label = "video: " + player->clip;
        if (object->get_component<RectTransform>()) {
            const Rect r = RectTransform::placement_of(*object).rect;
            painter_.quad(r, gpu_.white_texture(), {0.08f, 0.08f, 0.1f, 1});
            draw_label(label, {r.min.x + 8, r.max.y - 8}, label_size, {0.8f, 0.8f, 0.8f, 1});
        } else {
            const glm::vec2 at(6, screen.y * 0.9f - float(badges++) * float(label_size) * 1.5f);
            draw_label(label, at, label_size, {0.9f, 0.9f, 0.9f, 1});
        }
    }
}

void ScreenRenderer::draw_label(const std::string& text, glm::vec2 top_left, int pixel_size,
                                const Color& color) {
    const TextImage* image = text_.get(text, pixel_size, false);
    if (!image) return;
    const glm::vec2 size(image->size);
    const Rect r{{top_left.x, top_left.y - size.y}, {top_left.x + size.x, top_left.y}};
    painter_.quad({r.min - 3.f, r.max + 3.f}, gpu_.white_texture(), {0, 0, 0, 0.55f});
    painter_.quad(r, image->texture, color, {0, 1}, {1, 0});
}

}  // namespace bi
