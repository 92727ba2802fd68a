#pragma once
// Advances every enabled Animator and LegacyAnimation once a frame, after the frame updates and
// timed sequences (so triggers set there are seen the same frame), before the late updates.
// Animators and players join when enabled and leave when disabled, in that order.

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace bi {

class Animator;
class Engine;
class LegacyAnimation;

class AnimationSystem : public EngineSystem {
public:
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(LegacyAnimation& player);
    void remove(LegacyAnimation& player);

    void after_frame_update(Engine& engine) override;

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<LegacyAnimation>> players_;
};

// Registers Animator and LegacyAnimation, the controller file loader and the AnimationSystem
// (once; later calls return the system already there).
AnimationSystem& install_anim(Engine& engine);

}  // namespace bi
