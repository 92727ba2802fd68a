#pragma once
// The masks of one character: its checker mask (opaque black where its texture is judged) and
// its double-colour templates, one per object type.

#include <memory>
#include <vector>

#include "game/hiding/MaskData.h"

struct ObjectData {
    int characterId = 0;
    std::shared_ptr<bi::Texture2D> maskChecker;
    std::vector<MaskData> maskData;

    static void reflect(bi::FieldBuilder<ObjectData>& f);
};
