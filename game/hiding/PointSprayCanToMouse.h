#pragma once
// Keeps the spray can at the world point under the pointer, 3.5 units in front of the main camera.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class PointSprayCanToMouse : public bi::Component {
public:
    static constexpr float depth = 3.5f;

    void on_frame() override;

    static void reflect(bi::TypeBuilder<PointSprayCanToMouse>& t);
};
