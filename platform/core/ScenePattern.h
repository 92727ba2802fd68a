#pragma once
// A scene built once and kept unwoken, to be copied into the engine's scene each time it is
// loaded again (the next level, a retry) instead of being read from its files. Nothing in it
// ever wakes; it keeps its order of creation, which the copies follow.

#include <vector>

#include "platform/core/Scene.h"

namespace bi {

class ScenePattern {
public:
    explicit ScenePattern(Engine& engine) : scene_(engine), unwoken_(scene_) {}
    ~ScenePattern() { unwoken_.cancel(); }
    ScenePattern(const ScenePattern&) = delete;
    ScenePattern& operator=(const ScenePattern&) = delete;

    // The scene to build into; `seal` it once built, before the first copy.
    Scene& scene() { return scene_; }
    void seal() { made_order_ = scene_.components_in_made_order(); }

private:
    friend class Scene;

    Scene scene_;
    Scene::Build unwoken_;  // held open, so that nothing in the pattern wakes
    std::vector<const Component*> made_order_;
};

}  // namespace bi
