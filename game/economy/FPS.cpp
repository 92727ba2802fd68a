#include "game/economy/FPS.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace {
constexpr double refresh_seconds = 0.5;
}

// The refresh stops when the component is disabled, so enabling it again never runs two.
void FPS::on_enabled() {
    refreshing_ = start_sequence(refresh());
}

void FPS::on_disabled() {
    stop_sequence(refreshing_);
}

bi::Sequence FPS::refresh() {
    for (;;) {
        co_await bi::wait_seconds(refresh_seconds);
        const float frame = engine().time().unscaled_delta();
        if (fpsText && frame > 0) fpsText->text = std::to_string(int(1 / frame));
    }
}

void FPS::reflect(bi::TypeBuilder<FPS>& t) {
    t.field("fpsText", &FPS::fpsText);
    t.field("label", &FPS::label);
    t.field("count", &FPS::count);
}
