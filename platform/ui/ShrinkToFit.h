#pragma once
// Keeps a window inside its parent's rectangle on any screen shape: each frame, after the
// updates, it sets its object's local scale to the largest value up to 1 at which the rectangle,
// scaled about its pivot, lies `margin` canvas units within every edge of the parent. A window
// laid out for a tall phone screen shrinks in a landscape window and keeps its size where it
// fits. The scale is uniform, so the words keep their proportions.

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

class ShrinkToFit : public Component {
public:
    float margin = 0;

    void fit();

    void on_enabled() override { fit(); }
    void on_late_frame() override { fit(); }
    static void reflect(TypeBuilder<ShrinkToFit>& t);
};

}  // namespace bi
