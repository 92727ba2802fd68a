#pragma once
// Stacks the active children of its object from the top down, each child's rectangle pinned at
// the top centre, `spacing` canvas units apart after `padding` at the top. For lists whose rows
// are made at run time (the achievement list). Laid out after every frame's updates, so rows
// made or hidden during a frame are in place when it is drawn.

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

class VerticalLayout : public Component {
public:
    float spacing = 0;
    float padding = 0;
    // Sets its own rectangle's height to the rows' (the padding, rows and spacings), for a list
    // that scrolls.
    bool fit_height = false;

    void on_late_frame() override;

    static void reflect(TypeBuilder<VerticalLayout>& t);
};

}  // namespace bi
