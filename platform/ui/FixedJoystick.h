#pragma once
// An on-screen joystick fixed in place, on the object of its background. It lives in the
// interface room because it is an interface element: it reads the Input system, and its
// background's rectangle and the pointer raycast come from here.
//
// A drag starts when the pointer goes down on the background (the topmost raycast-target
// element under it belongs to this object or its children, so a panel above the joystick keeps
// the pointer) and lasts until the pointer goes up, which sets the axes back to 0. While
// dragging, the pointer's offset from the background's centre, as a fraction of the
// background's half-size, gives the axes: at most 1 in length, 0 within the dead zone. The
// optional handle is moved to show it, `handle_range` background radii at full tilt.
//
// When not dragged, held arrow keys steer it (a desktop convenience); releasing them sets the
// axes back to 0. Tests and scripts may set the axes directly; that value stays until the
// next drag or key steering.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace bi {

class Input;
class RectTransform;
template <class T>
class TypeBuilder;

class FixedJoystick : public Component {
public:
    float dead_zone = 0;
    float handle_range = 1;
    Ref<RectTransform> handle;

    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    glm::vec2 direction() const { return axes_; }
    bool dragging() const { return dragging_; }
    void set_axes(float horizontal, float vertical) { apply({horizontal, vertical}); }

    void on_frame() override;
    void on_disabled() override;
    static void reflect(TypeBuilder<FixedJoystick>& t);

private:
    bool hit(glm::vec2 point) const;
    void follow(glm::vec2 pointer);
    void steer_by_keys(const Input& input);
    void apply(glm::vec2 raw);

    glm::vec2 axes_{0};
    bool dragging_ = false;
    bool steered_by_keys_ = false;
};

}  // namespace bi
