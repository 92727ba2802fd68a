#pragma once
// One tween as the system keeps it: the target, what it changes, its options and its clock.
// Shared by the system and the handles; nothing outside this room sees it.

#include <functional>
#include <memory>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenTrack.h"

namespace bi {

struct TweenEntry {
    Ref<Trackable> target;
    Ref<Trackable> owner;  // set by link()
    bool linked = false;
    std::unique_ptr<detail::TweenTrack> track;
    const char* kind = "";  // the call that made it, for log lines

    float duration = 0;
    Ease ease = Ease::out_quad;
    int loops = 1;  // negative: for ever
    LoopType loop_type = LoopType::restart;
    float delay = 0;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    TweenId id;
    std::function<void()> on_complete;

    double delay_left = 0;
    double elapsed = 0;  // since the delay ended, over all loops
    bool started = false;
    bool killed = false;
};

}  // namespace bi
