#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle:
//
//   anchor_min / anchor_max  corners of the anchor box, as fractions of the parent's rectangle;
//                            equal anchors pin a point, different ones stretch with the parent
//   size_delta               the rectangle's size minus the anchor box's size (canvas units)
//   pivot                    the point of the rectangle, as fractions of its size, that is placed
//   anchored_position        the pivot's offset from the anchor box point at `pivot` (canvas units)
//
// Canvas units become pixels through the canvas scale (see Canvas.h). The object's local scale
// (x, y) scales its rectangle about the pivot and everything below it; its position and
// rotation are not used by interface layout.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace bi {

template <class T>
class TypeBuilder;

// Where an interface object lies: its screen rectangle and how many pixels one canvas unit spans
// there (the canvas scale times the local scales above).
struct UiPlacement {
    Rect rect;
    glm::vec2 scale{1};
};

class RectTransform : public Component {
public:
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size_delta{100, 100};
    glm::vec2 anchored_position{0};

    // This rectangle inside a parent placed at `parent`.
    UiPlacement place_in(const UiPlacement& parent) const;
    // The same rectangle as if the object's local scale were 1.
    Rect unscaled_rect_in(const UiPlacement& parent) const;
    Rect screen_rect() const;

    // The placement of any object: a canvas covers the screen (a world-space one its rectangle
    // in its own plane, so the rects below it are plane coordinates), an object with a
    // RectTransform lies inside its parent's placement, any other object shares its parent's.
    // Outside every canvas the parent is the screen at scale 1.
    static UiPlacement placement_of(const GameObject& object);

    // Shows or hides its object; registered by name ("set_active") so that a button can show or
    // hide any element, itself included.
    void set_active(bool active);

    static void reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace bi
