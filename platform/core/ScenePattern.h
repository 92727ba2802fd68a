#pragma once
// A scene built once and kept unwoken, to be copied into the engine's scene each time it is
// loaded again (the next level, a retry) instead of being read from its files. Nothing in it
// ever wakes; it keeps its order of creation, which the copies follow.
//
// An inactive object's components and everything below it (a level nobody plays in this load)
// are copied only when something first looks into them, activates the object or puts something
// under it: until then the copy holds the object alone. Parts that a reference from outside them
// points into are copied at once, so every reference finds its target as a full copy would.

#include <memory>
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
    void seal();

    // What a copy leaves for later: below `shell` (an inactive object), these objects (places in
    // the pattern's order of creation) and these components (places in `made_order`, which
    // include the shell's own); `outward` names what they refer to outside themselves.
    struct Part {
        const GameObject* shell = nullptr;
        std::vector<size_t> objects;
        std::vector<size_t> components;
        std::vector<const Trackable*> outward;
    };

private:
    friend class Scene;

    void find_parts();

    Scene scene_;
    Scene::Build unwoken_;  // held open, so that nothing in the pattern wakes
    std::vector<const Component*> made_order_;
    std::vector<Part> parts_;
    // By place in the order of creation: the part an object or component belongs to, the part an
    // object is the shell of; -1 for none.
    std::vector<int> object_part_, component_part_, shell_part_;
};

// A part of a copied pattern still to be made below its shell, kept by the shell.
struct DeferredPart {
    std::shared_ptr<const ScenePattern> pattern;
    size_t part = 0;  // in the pattern's parts
    // Where the copy's orders of creation left room for the part's objects and components.
    uint64_t first_object_serial = 0, first_component_serial = 0;
    std::vector<Ref<Trackable>> outward;  // the copies of the part's `outward`, in its order
};

}  // namespace bi
