#pragma once
// A bar that fills in half a second on request and shrinks away when stopped.

#include <functional>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace bi {
class Image;
template <class T>
class TypeBuilder;
}  // namespace bi

class HidingProgressbar : public bi::Component {
public:
    static inline bi::Ref<HidingProgressbar> Instance;

    bi::Ref<bi::Image> filler;
    bi::Tween fillTween;

    // `OnFillComplete` (may be empty) runs when the bar is full.
    void StartProgressbarFilling(std::function<void()> OnFillComplete);
    void StopFilling();

    void on_created() override;

    static void reflect(bi::TypeBuilder<HidingProgressbar>& t);
};
