#pragma once
// One configurable tween of its own object (scale, rotate, move, shake, punch or an image fade),
// started whenever the object is enabled (playInStart) or on request. Disabling the object kills
// its transform tweens; an image fade, whose target is the image, runs on.

#include <glm/vec3.hpp>

#include "game/economy/TweenType.h"
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class Tweener : public bi::Component {
public:
    bool playInStart = true;
    bool setLoops = false;
    int loopCount = 0;  // -1 repeats without end
    bi::LoopType loopType = bi::LoopType::restart;
    bi::Ease ease = bi::Ease::linear;
    TweenType tweenType = TweenType::Rotate;
    float tweenDuration = 0.25f;
    glm::vec3 value{0};
    float floatEndValue = 0;
    bi::RotateMode rotateMode = bi::RotateMode::fast;
    int vibrato = 10;
    float randomness = 90;
    float elasticity = 1;
    glm::vec3 initialScale{0};  // the rest scale, recorded when enabled

    void TriggerTween();

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<Tweener>& t);

private:
    // The kind's own tween, before loops and ease.
    bi::Tween start_tween();
};
