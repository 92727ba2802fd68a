// An image that drains from full to empty over `time` seconds, from full again each time it is
// shown; a drain that ends while the image is still shown raises OnTimerFillComplete(false).

#include "game/levelflow/TimerFill.h"

#include "game/levelflow/SceneToggles.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

void TimerFill::on_enabled() {
    if (!fill) return;
    fill->set_fill_amount(1);
    if (tween) tween.kill();
    tween = levelflow::tweens(*this)
                .fill_to(fill, 0, float(time))
                .ease(bi::Ease::linear)
                .link(bi::Ref<bi::Trackable>(this))
                .on_complete([this] { OnComplete(); });
}

void TimerFill::OnComplete() {
    tween.kill();
    if (game_object().active_in_hierarchy() && OnTimerFillComplete.size() > 0)
        OnTimerFillComplete.raise(false);
}

void TimerFill::reflect(bi::TypeBuilder<TimerFill>& t) {
    t.field("fill", &TimerFill::fill);
    t.field("time", &TimerFill::time);
}
