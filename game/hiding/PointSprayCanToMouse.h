#pragma once
// The spray can: it stays at the world point under the pointer, 3.5 units in front of the main
// camera. While the painting mode is on and the pointer is held off the interface it sprays:
// the paint decal on its object paints along the camera's ray through the pointer (the side of
// the character facing the camera), and the spray sound plays until the spraying stops.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class PointSprayCanToMouse : public bi::Component {
public:
    static constexpr float depth = 3.5f;

    bool spraying() const { return spraying_; }

    void on_frame() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<PointSprayCanToMouse>& t);

private:
    // Starts or stops the spray sound when the spraying starts or stops.
    void set_spraying(bool spraying);

    bool spraying_ = false;
};
