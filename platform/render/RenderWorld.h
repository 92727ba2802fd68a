#pragma once
// The renderer's share of the engine: the screen size the window reports (540x960, portrait,
// until it says otherwise) and the live cameras, virtual cameras, renderers, particle effects and
// off-screen indicator targets, each in the order it became enabled-and-active. Components join
// when enabled and leave when disabled, so the window and the game ask here instead of searching
// the scene every frame.

#include <algorithm>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace bi {

class Camera;
class Engine;
class MeshRenderer;
class OffScreenIndicatorTarget;
class ParticleEffect;
class VirtualCamera;
struct ScreenIndicator;

// Components that are enabled and active, oldest first. Destroyed ones read as empty and are
// skipped, so a release without hooks leaves nothing dangling.
template <class T>
class LiveList {
public:
    void add(T& item) {
        remove(item);
        items_.emplace_back(&item);
    }
    void remove(T& item) {
        std::erase_if(items_, [&](const Ref<T>& r) { return !r || r.get() == &item; });
    }
    std::vector<T*> items() const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const Ref<T>& r : items_)
            if (T* t = r.get()) out.push_back(t);
        return out;
    }

private:
    std::vector<Ref<T>> items_;
};

class RenderWorld : public EngineSystem {
public:
    static constexpr glm::vec2 default_screen_size{540, 960};

    glm::vec2 screen_size() const { return screen_size_; }
    // Sizes without area are ignored: a minimised window keeps the last real size.
    void set_screen_size(glm::vec2 pixels);
    // The engine's screen size, or the default where no RenderWorld was installed.
    static glm::vec2 screen_size_of(const Engine& engine);

    // The live camera on an object tagged "MainCamera", else the first live camera.
    Camera* main_camera() const;
    // Live cameras in drawing order: lower depth first, then the order they were enabled.
    std::vector<Camera*> cameras() const;
    std::vector<VirtualCamera*> virtual_cameras() const { return list<VirtualCamera>().items(); }
    // The live virtual camera with the highest priority; the latest enabled wins a tie.
    VirtualCamera* active_virtual_camera() const;
    std::vector<MeshRenderer*> renderers() const { return list<MeshRenderer>().items(); }
    std::vector<ParticleEffect*> particle_effects() const { return list<ParticleEffect>().items(); }
    std::vector<OffScreenIndicatorTarget*> indicator_targets() const {
        return list<OffScreenIndicatorTarget>().items();
    }

    // What `camera` draws: the live renderers and effects on layers its culling mask includes.
    std::vector<MeshRenderer*> visible_renderers(const Camera& camera) const;
    std::vector<ParticleEffect*> visible_particle_effects(const Camera& camera) const;
    // Where each live indicator target sits for `camera` (see OffScreenIndicatorTarget::locate).
    std::vector<ScreenIndicator> indicators(const Camera& camera, float edge_margin = 0) const;

    // Called by the tracked components from on_enabled / on_disabled.
    template <class T>
    void track(T& component) {
        list<T>().add(component);
    }
    template <class T>
    void untrack(T& component) {
        list<T>().remove(component);
    }

private:
    template <class T>
    LiveList<T>& list() {
        return std::get<LiveList<T>>(lists_);
    }
    template <class T>
    const LiveList<T>& list() const {
        return std::get<LiveList<T>>(lists_);
    }

    glm::vec2 screen_size_ = default_screen_size;
    std::tuple<LiveList<Camera>, LiveList<VirtualCamera>, LiveList<MeshRenderer>,
               LiveList<ParticleEffect>, LiveList<OffScreenIndicatorTarget>>
        lists_;
};

}  // namespace bi
