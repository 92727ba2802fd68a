#pragma once
// One double-colour template of a character: for `objectType`, a 256 x 256 texture whose opaque
// red pixels take the level's primary colour.

#include <memory>

#include "game/hiding/ObjectType.h"
#include "platform/render/Texture2D.h"

namespace bi {
template <class T>
class FieldBuilder;
}

struct MaskData {
    ObjectType objectType = ObjectType::Wall;
    std::shared_ptr<bi::Texture2D> doubleColor;

    static void reflect(bi::FieldBuilder<MaskData>& f);
};
