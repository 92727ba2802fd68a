#pragma once
// An image that drains from full to empty over `time` seconds each time it is shown.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

namespace bi {
class Image;
template <class T>
class TypeBuilder;
}  // namespace bi

class TimerFill : public bi::Component {
public:
    // Raised with false when a drain ends while the object is still shown.
    static inline bi::Event<bool> OnTimerFillComplete;

    bi::Ref<bi::Image> fill;
    int time = 5;
    bi::Tween tween;

    void on_enabled() override;

    static void reflect(bi::TypeBuilder<TimerFill>& t);

private:
    void OnComplete();
};
