#pragma once
// The level clock: whole seconds counted down on a label, red from 3 on, ending the level at 0.
// Each switch-on restarts the count at 30 s (the revive); the first one is then set to the
// level's length (45 s in seek mode). The hide tutorial has no clock.

#include "platform/core/Component.h"

namespace bi {
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class Timer : public bi::Component {
public:
    static inline bi::Ref<Timer> Instance;

    bi::Ref<bi::Text> timerText;
    float currCountdownValue = 25;
    float timePast = 0;
    float startingTime = 0;

    bi::Sequence StartCountdown(float countdownValue);
    float GetPastTime();

    void on_created() override;
    void on_enabled() override;
    // The start step: the level's length replaces the 30 s of the first switch-on.
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<Timer>& t);

private:
    void show_time();
};
