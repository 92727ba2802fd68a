/*
 * Answers questions about what is live: which camera is the main one, which shot wins and what a
 * given camera draws. The queries take a fresh list of pointers from the LiveLists that track and
 * untrack maintain, then filter, sort or scan it. A returned list is therefore a snapshot, which
 * later enabling or disabling does not update.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"

namespace bi {

namespace {
template <class T>
std::vector<T*> drawn_by(const Camera& camera, std::vector<T*> items) {
    std::erase_if(items, [&](const T* item) { return !camera.draws(item->game_object()); });
    return items;
}
}  // namespace

void RenderWorld::set_screen_size(glm::vec2 pixels) {
    // A NaN fails its comparison, so it is ignored like a size below one pixel.
    if (pixels.x >= 1 && pixels.y >= 1) screen_size_ = pixels;
}

glm::vec2 RenderWorld::screen_size_of(const Engine& engine) {
    const RenderWorld* world = engine.system<RenderWorld>();
    return world ? world->screen_size_ : default_screen_size;
}

Camera* RenderWorld::main_camera() const {
    const std::vector<Camera*> live = list<Camera>().items();
    for (Camera* camera : live)
        if (camera->game_object().compare_tag("MainCamera")) return camera;
    return live.empty() ? nullptr : live.front();
}

std::vector<Camera*> RenderWorld::cameras() const {
    std::vector<Camera*> out = list<Camera>().items();
    // The sort must be stable to keep cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

VirtualCamera* RenderWorld::active_virtual_camera() const {
    VirtualCamera* best = nullptr;
    // The list runs oldest first, so >= hands a tie to the later shot: priorities 10, 20, 20 pick
    // the third.
    for (VirtualCamera* shot : list<VirtualCamera>().items())
        if (!best || shot->priority >= best->priority) best = shot;
    return best;
}

std::vector<MeshRenderer*> RenderWorld::visible_renderers(const Camera& camera) const {
    return drawn_by(camera, renderers());
}

std::vector<ParticleEffect*> RenderWorld::visible_particle_effects(const Camera& camera) const {
    return drawn_by(camera, particle_effects());
}

std::vector<ScreenIndicator> RenderWorld::indicators(const Camera& camera,
                                                     float edge_margin) const {
    std::vector<ScreenIndicator> out;
    for (OffScreenIndicatorTarget* target : indicator_targets()) {
        ScreenIndicator indicator =
            OffScreenIndicatorTarget::locate(camera, target->transform().position(), edge_margin);
        // locate receives just a position, so the link back to the component is filled in here.
        indicator.target = target;
        out.push_back(indicator);
    }
    return out;
}

}  // namespace bi
