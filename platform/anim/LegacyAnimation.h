#pragma once
// The simple animation player: named clips without a state machine, one playing at a time, by
// the scaled delta. The clips come from a controller file (its "clips"; states are not used).
// `clip` is the one `play()` and playing automatically start, each time the component becomes
// enabled. A clip that does not loop stops at its end and holds its last pose; disabling the
// component stops it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/PoseBinding.h"
#include "platform/core/Component.h"

namespace bi {

class AnimatorController;
struct AnimationClip;
template <class T>
class TypeBuilder;

class LegacyAnimation : public Component {
public:
    std::shared_ptr<AnimatorController> clips;
    std::string clip;
    bool play_automatically = true;

    void play();
    // From its start; a clip the file does not have is one error line and plays nothing.
    bool play(std::string_view name);
    void stop();
    bool is_playing() const { return playing_ >= 0; }
    bool is_playing(std::string_view name) const;

    // One update of `delta` seconds; the AnimationSystem calls it.
    void advance(float delta);

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(TypeBuilder<LegacyAnimation>& t);

private:
    void bind();

    std::shared_ptr<AnimatorController> bound_;
    PoseBinding binding_;
    int playing_ = -1;  // clip index
    float time_ = 0;
};

}  // namespace bi
