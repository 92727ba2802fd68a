#pragma once
// A viewport that shows part of a taller list and scrolls it up and down with a drag. Everything
// below the scroll rect's object is clipped to its rectangle, both when drawn and when hit by the
// pointer, so rows scrolled out of view neither show nor take taps.
//
// `content` is the list: a child pinned at the viewport's top centre (anchor and pivot at the top,
// as a VerticalLayout that fits its height leaves it), as tall as its rows. A drag starts when the
// pointer goes down on the viewport (the topmost raycast-target element under it lies below the
// scroll rect, so a window above the list keeps the pointer) and moves the content with the
// pointer until it goes up; the content's top never goes below the viewport's top, nor its bottom
// above the viewport's bottom once it is taller than the viewport. A press that moves more than a
// few pixels is a drag: the button it went down on does not click.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace bi {

class RectTransform;
template <class T>
class TypeBuilder;

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;

    // How far the content is scrolled, canvas units from the top; within [0, max_offset()].
    float offset() const;
    float max_offset() const;
    void set_offset(float units);
    bool dragging() const { return dragging_; }

    // Where `object` can be seen: its screen rectangle clipped by every scroll rect above it
    // (empty when it is scrolled out of view).
    static Rect visible_rect_of(const GameObject& object);

    void on_frame() override;
    void on_disabled() override { dragging_ = false; }
    static void reflect(TypeBuilder<ScrollRect>& t);

private:
    bool hit(glm::vec2 point) const;

    bool dragging_ = false;
    float drag_from_y_ = 0;  // the pointer's height when the drag last moved the content
};

}  // namespace bi
