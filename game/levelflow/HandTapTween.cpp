// The hand marker: on a touch the circle and the hand grow and the hand fades in; while the
// finger is down the marker follows it; on release the hand shrinks back to 1.2, the circle
// vanishes and the hand fades out after a short delay.

#include "game/levelflow/HandTapTween.h"

#include "game/levelflow/SceneToggles.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float released_hand_scale = 1.2f;
constexpr float fade_out_delay = 0.25f;
}  // namespace

void HandTapTween::on_frame() {
    const bi::Input* input = engine().system<bi::Input>();
    if (!input) return;
    bi::TweenSystem& tweens = levelflow::tweens(*this);
    if (input->pointer_down()) {
        if (circle) tweens.scale_to(circle, circleTargetScale, circleTweenDuration);
        if (hand) tweens.scale_to(hand, handTargetScale, handTweenDuration);
        fade_hand(1, 0);
    }
    if (input->pointer_held()) follow_pointer();
    if (input->pointer_up()) {
        if (hand) tweens.scale_to(hand, glm::vec3(released_hand_scale), handTweenDuration);
        if (circle) tweens.scale_to(circle, glm::vec3(0), circleTweenDuration);
        fade_hand(0, fade_out_delay);
    }
}

void HandTapTween::fade_hand(float alpha, float delay) {
    bi::TweenSystem& tweens = levelflow::tweens(*this);
    std::vector<bi::Ref<bi::Image>> images = handImages;
    if (hand)
        if (bi::Image* image = hand->get_component<bi::Image>()) images.emplace_back(image);
    for (const auto& image : images)
        if (image) tweens.fade(image, alpha, handTweenDuration).delay(delay);
}

void HandTapTween::follow_pointer() {
    const glm::vec2 pointer = engine().system<bi::Input>()->pointer_position();
    auto* rect = game_object().get_component<bi::RectTransform>();
    const bi::Transform* parent = transform().parent();
    if (!rect || !parent) return;
    // The pivot goes to the pointer: its anchored position is the pointer's offset from the
    // anchor point, in canvas units.
    const bi::UiPlacement outer = bi::RectTransform::placement_of(parent->game_object());
    const glm::vec2 size = outer.rect.size();
    const glm::vec2 anchor =
        outer.rect.min +
        (rect->anchor_min + (rect->anchor_max - rect->anchor_min) * rect->pivot) * size;
    rect->anchored_position = (pointer - anchor) / outer.scale;
}

void HandTapTween::reflect(bi::TypeBuilder<HandTapTween>& t) {
    t.field("hand", &HandTapTween::hand);
    t.field("circle", &HandTapTween::circle);
    t.field("circleTweenDuration", &HandTapTween::circleTweenDuration);
    t.field("circleTargetScale", &HandTapTween::circleTargetScale);
    t.field("handTweenDuration", &HandTapTween::handTweenDuration);
    t.field("handTargetScale", &HandTapTween::handTargetScale);
    t.field("handImages", &HandTapTween::handImages);
}
