/*
 * Asks the ad service each frame whether a rewarded ad is ready and sets the control's look and
 * its button from that one answer, so the two cannot disagree.
 */
#include "game/economy/RVReady.h"

#include "game/economy/Tweener.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

void RVReady::on_frame() {
    const bool ready = Orvella::AdsManager::IsRewardedReady();
    // The colour is white apart from its alpha, so it replaces a tint set on these images or
    // labels.
    const bi::Color colour{1, 1, 1, ready ? 1.f : unready_alpha};
    for (const auto& image : images)
        if (image) image->color = colour;
    if (text) text->color = colour;
    if (text1) text1->color = colour;
    if (button) button->interactable = ready;
}

void RVReady::reflect(bi::TypeBuilder<RVReady>& t) {
    t.field("images", &RVReady::images);
    t.field("button", &RVReady::button);
    t.field("text", &RVReady::text);
    t.field("text1", &RVReady::text1);
    t.field("tweener", &RVReady::tweener);
}
