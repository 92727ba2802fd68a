#pragma once
// A service of the engine layer that takes part in the frame (physics, navigation, animation,
// tweens, the renderer). Systems are called in the order they were added, at these stages:
//   input -> fixed steps -> play begins -> frame updates -> sequences and delayed calls
//   -> after_frame_update (agents, animators) -> late updates -> after_late_update (tweens)
//   -> destroys and scene loads -> render

namespace bi {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void on_input(Engine&) {}
    virtual void on_fixed_step(Engine&, float) {}
    virtual void after_frame_update(Engine&) {}
    virtual void after_late_update(Engine&) {}
    virtual void on_render(Engine&) {}
    // After a scene was built and woken; `index` is its number.
    virtual void on_scene_loaded(Engine&, int) {}
};

}  // namespace bi
