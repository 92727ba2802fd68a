#pragma once
// The painting input: while the painting mode is on, the roller picture follows the pointer, and a
// held pointer that is not over the interface moves the painter (the object carrying the paint
// tool) to the point of `layer` under it, at most 100 units from the main camera; a released
// pointer puts the painter away.

#include <cstdint>

#include "platform/core/Component.h"

namespace bi {
class Engine;
template <class T>
class TypeBuilder;
}  // namespace bi

class RaycastThroughMouse : public bi::Component {
public:
    // Whether the pointer is over an element of the interface layer.
    class MouseOverUILayerObject {
    public:
        static bool IsPointerOverUIObject(const bi::Engine& engine);
    };

    static constexpr float max_distance = 100;

    uint32_t layer = ~0u;
    bi::Ref<bi::GameObject> painter;
    bi::Ref<bi::GameObject> roller;

    void DisablePainter();

    void on_frame() override;

    static void reflect(bi::TypeBuilder<RaycastThroughMouse>& t);
};
