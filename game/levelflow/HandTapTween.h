#pragma once
// A hand-and-circle marker that follows the finger and pulses on each touch.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace bi {
class Image;
template <class T>
class TypeBuilder;
}  // namespace bi

class HandTapTween : public bi::Component {
public:
    bi::Ref<bi::GameObject> hand;
    bi::Ref<bi::GameObject> circle;
    float circleTweenDuration = 0.2f;
    glm::vec3 circleTargetScale{1};
    float handTweenDuration = 0.2f;
    glm::vec3 handTargetScale{1};
    std::vector<bi::Ref<bi::Image>> handImages;

    void on_frame() override;

    static void reflect(bi::TypeBuilder<HandTapTween>& t);

private:
    void fade_hand(float alpha, float delay);
    void follow_pointer();
};
