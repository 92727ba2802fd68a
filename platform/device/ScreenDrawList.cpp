/*
 * Merges the playing videos into the draw lists of the screen canvases. Videos are first resolved
 * from object paths and sorted by their place in the hierarchy; each canvas's elements are then
 * walked in order, with videos slipped in between. This relies on a canvas listing its elements in
 * hierarchy order.
 */
#include "platform/device/ScreenDrawList.h"

#include <algorithm>

#include "platform/audio/VideoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace bi {

namespace {

// The child indices from the top of the hierarchy down to `t`: a node's path is a prefix of its
// descendants' and sorts before its later siblings', which is the draw list's order.
std::vector<size_t> tree_path(const Transform& t) {
    // Built from the node upwards and then reversed. The third child of a root's first child gets
    // {0, 2}, and a root gets an empty path.
    std::vector<size_t> path;
    for (const Transform* at = &t; const Transform* parent = at->parent(); at = parent) {
        const auto& siblings = parent->children();
        path.push_back(size_t(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The screen-space canvas whose tree holds `object`, or null.
const Canvas* canvas_of(const GameObject& object) {
    // The search starts at the object itself and ends at the nearest canvas, so a world-space one
    // gives null even if a screen canvas lies above it.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* canvas = t->game_object().get_component<Canvas>())
            return canvas->world_space() ? nullptr : canvas;
    return nullptr;
}

struct PlacedVideo {
    const VideoPlayer* player;
    const Canvas* canvas;
    std::vector<size_t> path;
};

}  // namespace

ScreenDrawList screen_draw_list(Engine& engine, const std::vector<std::string>& playing_videos) {
    ScreenDrawList out;
    std::vector<PlacedVideo> placed;
    for (const std::string& path : playing_videos) {
        const GameObject* object = engine.scene().find(path);
        const VideoPlayer* player = object ? object->get_component<VideoPlayer>() : nullptr;
        // Paths that no longer lead to a playing video are skipped, so a finished or removed one
        // needs no stop request.
        if (!player || !player->is_playing()) continue;
        const Canvas* canvas =
            object->get_component<RectTransform>() ? canvas_of(*object) : nullptr;
        // A video on a disabled canvas goes into neither list: it has a place, but that place is
        // hidden.
        if (canvas && canvas->is_active_and_enabled())
            placed.push_back({player, canvas, tree_path(object->transform())});
        else if (!canvas)
            out.unplaced.push_back(player);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedVideo& a, const PlacedVideo& b) { return a.path < b.path; });

    const UiSystem* ui = engine.system<UiSystem>();
    if (!ui) return out;
    for (const Canvas* canvas : ui->canvases()) {
        // The sorted list mixes all canvases, so each canvas starts at its own first video and
        // passes over the others' on the way.
        auto video = std::find_if(placed.begin(), placed.end(),
                                  [&](const PlacedVideo& v) { return v.canvas == canvas; });
        const auto splice_videos_before = [&](const std::vector<size_t>* element) {
            // Each video goes after its own object's graphics and everything before them, and
            // under its children and everything after.
            for (; video != placed.end() && (!element || video->path < *element); ++video) {
                if (video->canvas != canvas) continue;
                const GameObject& object = video->player->game_object();
                ScreenDrawEntry entry;
                entry.ui.rect = RectTransform::placement_of(object).rect;
                entry.ui.clipped = true;
                entry.ui.clip = ScrollRect::visible_rect_of(object);
                entry.video = video->player;
                out.entries.push_back(entry);
            }
        };
        for (const UiDrawItem& item : canvas->draw_list()) {
            if (video != placed.end()) {
                // With a video at {0, 2}, the element {0, 2} does not trigger it, as the
                // comparison is strict, but its child {0, 2, 0} does. The path is worked out only
                // while videos remain.
                const std::vector<size_t> path = tree_path(item.graphic->transform());
                splice_videos_before(&path);
            }
            out.entries.push_back({item});
        }
        // Videos that stand after the last element, or on a canvas without elements, are added
        // here.
        splice_videos_before(nullptr);
    }
    return out;
}

}  // namespace bi
