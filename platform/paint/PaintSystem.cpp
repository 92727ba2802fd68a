/*
 * Keeps the engine's list of enabled paintable textures, which add and remove themselves as they
 * are enabled and disabled.
 */
#include "platform/paint/PaintSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/paint/PaintableTexture.h"

namespace bi {

void PaintSystem::add(PaintableTexture& texture) {
    if (std::find(textures_.begin(), textures_.end(), &texture) == textures_.end())
        textures_.emplace_back(&texture);
}

void PaintSystem::remove(PaintableTexture& texture) {
    std::erase_if(textures_, [&](const Ref<PaintableTexture>& r) { return r.get() == &texture; });
}

// Hands out the live list, not a copy, so an add or remove during a loop over it would invalidate
// the iteration.
const std::vector<Ref<PaintableTexture>>& PaintSystem::textures() {
    std::erase_if(textures_, [](const Ref<PaintableTexture>& r) { return !r; });
    return textures_;
}

PaintSystem& paint_system(Engine& engine) {
    if (PaintSystem* existing = engine.system<PaintSystem>()) return *existing;
    return engine.add_system<PaintSystem>();
}

}  // namespace bi
