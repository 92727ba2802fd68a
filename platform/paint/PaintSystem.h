#pragma once
// The engine-owned list of the paintable textures that are enabled right now, so a brush with no
// targets of its own paints whatever it touches without searching the scene every stroke.

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace bi {

class Engine;
class PaintableTexture;

class PaintSystem : public EngineSystem {
public:
    void add(PaintableTexture& texture);
    void remove(PaintableTexture& texture);
    // Enabled paintable textures in the order they were enabled; destroyed ones are dropped.
    const std::vector<Ref<PaintableTexture>>& textures();

private:
    std::vector<Ref<PaintableTexture>> textures_;
};

// The engine's PaintSystem, added on first use.
PaintSystem& paint_system(Engine& engine);

}  // namespace bi
