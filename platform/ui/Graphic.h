#pragma once
// Base of the interface elements the window draws (Image, Text): a colour, and whether the
// pointer can hit the element. Only elements on the interface layer are hit.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace bi {

template <class T>
class TypeBuilder;

inline constexpr int ui_layer = 5;

class Graphic : public Component {
public:
    Color color = colors::white;
    bool raycast_target = true;

    Rect screen_rect() const;

    static void reflect(TypeBuilder<Graphic>& t);

protected:
    Graphic() = default;
};

}  // namespace bi
