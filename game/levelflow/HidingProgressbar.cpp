// A bar that grows in and fills in half a second, then calls back; stopping pauses the fill and
// shrinks the bar away.

#include "game/levelflow/HidingProgressbar.h"

#include "game/levelflow/SceneToggles.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace {
constexpr float grow_seconds = 0.15f;
constexpr float fill_seconds = 0.5f;
constexpr float shrink_seconds = 0.25f;
}  // namespace

void HidingProgressbar::on_created() {
    Instance = this;
}

void HidingProgressbar::StartProgressbarFilling(std::function<void()> OnFillComplete) {
    if (!filler) return;
    bi::TweenSystem& tweens = levelflow::tweens(*this);
    filler->set_fill_amount(0);
    tweens.scale_to(levelflow::object_of(*filler), glm::vec3(1), grow_seconds);
    fillTween = tweens.fill_to(filler, 1, fill_seconds);
    if (OnFillComplete) fillTween.on_complete(std::move(OnFillComplete));
}

void HidingProgressbar::StopFilling() {
    fillTween.pause();
    if (filler)
        levelflow::tweens(*this).scale_to(levelflow::object_of(*filler), glm::vec3(0),
                                          shrink_seconds);
}

void HidingProgressbar::reflect(bi::TypeBuilder<HidingProgressbar>& t) {
    t.field("filler", &HidingProgressbar::filler);
}
