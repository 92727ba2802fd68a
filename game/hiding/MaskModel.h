#pragma once
// The three masks handed out for a spot's object type and a character. The caller owns the model;
// a texture is released once no model (and not `Mask.t`) holds it. An empty texture means the
// mask could not be made (the reason was logged).

#include <memory>

#include "platform/render/Texture2D.h"

struct MaskModel {
    std::shared_ptr<bi::Texture2D> singleColorMask;
    std::shared_ptr<bi::Texture2D> doubleColorMask;
    std::shared_ptr<bi::Texture2D> checkerMask;
};
