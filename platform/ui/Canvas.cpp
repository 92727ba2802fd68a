/*
 * Flattens the object tree below a canvas into a bottom-first list of elements, each with its
 * rectangle, scale, faded colour and clip already worked out. placement() gives the root
 * rectangle, and collect() walks down from it, carrying the group effect and clip. World-space
 * canvases use the same walk in plane units, and world_quads() then moves each corner into the
 * world. The list is rebuilt on every call, and a canvas is known to UiSystem only while enabled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <iterator>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace bi {

// Listed in the order of RenderMode's enumerators.
template <>
struct EnumNames<RenderMode> {
    static constexpr const char* const names[] = {"screenSpaceOverlay", "worldSpace"};
    static constexpr size_t count = std::size(names);
};

namespace {

struct Clip {
    bool on = false;
    Rect rect;
};

// `groups` and `clip` are taken by value, so what an object adds reaches its own subtree but not
// its siblings.
void collect(const GameObject& object, const UiPlacement& placement, GroupEffect groups, Clip clip,
             std::vector<UiDrawItem>& out) {
    if (!object.active_in_hierarchy()) return;
    // Scaled to nothing (a pop-up between its shows): neither it nor its words are drawn.
    if (placement.scale.x == 0 || placement.scale.y == 0) return;
    // Applied before the object's own graphics are listed, so a group fades the object it sits on
    // too.
    groups = CanvasGroup::apply(groups, object);
    for (Graphic* graphic : object.get_components<Graphic>()) {
        if (!graphic->is_active_and_enabled()) continue;
        UiDrawItem item;
        item.graphic = graphic;
        item.image = dynamic_cast<const Image*>(graphic);
        item.text = dynamic_cast<const Text*>(graphic);
        item.rect = placement.rect;
        item.scale = placement.scale;
        item.alpha = groups.alpha;
        item.color = graphic->color;
        item.color.a *= groups.alpha;
        item.blocks_raycasts = groups.blocks_raycasts;
        item.clipped = clip.on;
        item.clip = clip.rect;
        out.push_back(item);
    }
    // Set after the object's own graphics are listed, so a scroll rect's background is not cut by
    // its own rectangle, only by those above it. Nested scroll rects narrow the clip to their
    // overlap.
    if (const ScrollRect* scroll = object.get_component<ScrollRect>();
        scroll && scroll->is_active_and_enabled())
        clip = {true, clip.on ? clip.rect.intersection(placement.rect) : placement.rect};
    for (const Transform* child : object.transform().children()) {
        const GameObject& c = child->game_object();
        if (c.get_component<Canvas>()) continue;  // a tree of its own
        const RectTransform* rect = c.get_component<RectTransform>();
        // A child without a RectTransform hands its parent's placement on unchanged.
        collect(c, rect ? rect->place_in(placement) : placement, groups, clip, out);
    }
}

}  // namespace

// For a 2160x1920 screen and a 1080x1920 reference the logs are 1 and 0, so match 0.5 gives 2^0.5,
// about 1.41. A size that is not positive has no usable logarithm and gives 1.
float Canvas::scale_for(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float log_width = std::log2(screen.x / reference.x);
    const float log_height = std::log2(screen.y / reference.y);
    return std::exp2(log_width + (log_height - log_width) * match);
}

float Canvas::scale_factor() const {
    return scale_for(UiSystem::screen_size_of(engine()), reference_resolution,
                     match_width_or_height);
}

glm::vec2 Canvas::world_units_per_unit() const {
    // The two axes may differ: a world size of 2x1 over 100x100 units gives 0.02 by 0.01. The
    // division relies on on_created() having made `canvas_size` positive.
    return world_size.x > 0 && world_size.y > 0 ? world_size / canvas_size : glm::vec2(world_scale);
}

glm::mat4 Canvas::plane_to_world() const {
    const glm::vec2 units = world_units_per_unit();
    return glm::scale(transform().local_to_world(), glm::vec3(units, 1));
}

UiPlacement Canvas::placement() const {
    // The origin is the canvas's centre here, so 100x100 spans -50 to 50, while on the screen it
    // is the bottom-left corner.
    if (world_space()) return {{-canvas_size * 0.5f, canvas_size * 0.5f}, glm::vec2(1)};
    return {{{0, 0}, UiSystem::screen_size_of(engine())}, glm::vec2(scale_factor())};
}

std::vector<UiDrawItem> Canvas::draw_list() const {
    std::vector<UiDrawItem> out;
    if (is_active_and_enabled()) collect(game_object(), placement(), {}, {}, out);
    return out;
}

std::vector<WorldUiQuad> Canvas::world_quads() const {
    std::vector<WorldUiQuad> out;
    if (!world_space()) return out;
    const glm::mat4 to_world = plane_to_world();
    for (const UiDrawItem& item : draw_list()) {
        WorldUiQuad& quad = out.emplace_back(WorldUiQuad{item});
        const Rect& r = item.rect;
        const glm::vec2 plane[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
        for (int i = 0; i < 4; ++i)
            quad.corners[i] = glm::vec3(to_world * glm::vec4(plane[i], 0, 1));
    }
    return out;
}

// Replaces unusable sizes with defaults and logs each one, so the divisions and logarithms above
// have positive values to work on. The tests ask for "greater than 0" and negate that, so NaN is
// replaced as well.
void Canvas::on_created() {
    const auto report = [&](const std::string& why) {
        engine().log().error("Canvas on '" + game_object().path() + "': " + why);
    };
    if (!(reference_resolution.x > 0 && reference_resolution.y > 0)) {
        report("referenceResolution must be positive; using 1080x1920");
        reference_resolution = {1080, 1920};
    }
    if (!(canvas_size.x > 0 && canvas_size.y > 0)) {
        report("canvasSize must be positive; using 100x100");
        canvas_size = {100, 100};
    }
    // A world size of exactly zero means unset and is not reported. `world_scale` is checked only
    // when it will be used.
    const bool sized = world_size.x > 0 && world_size.y > 0;
    if (!sized && world_size != glm::vec2(0)) {
        report("worldSize must be positive on both sides; using worldScale");
        world_size = glm::vec2(0);
    }
    if (!sized && !(world_scale > 0)) {
        report("worldScale must be positive; using 0.01");
        world_scale = 0.01f;
    }
}

void Canvas::on_enabled() {
    if (UiSystem* ui = engine().system<UiSystem>()) ui->add_canvas(*this);
}

void Canvas::on_disabled() {
    if (UiSystem* ui = engine().system<UiSystem>()) ui->remove_canvas(*this);
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::render_mode);
    t.field("referenceResolution", &Canvas::reference_resolution);
    t.field("matchWidthOrHeight", &Canvas::match_width_or_height);
    t.field("sortOrder", &Canvas::sort_order);
    t.field("canvasSize", &Canvas::canvas_size);
    t.field("worldScale", &Canvas::world_scale);
    t.field("worldSize", &Canvas::world_size);
}

}  // namespace bi
