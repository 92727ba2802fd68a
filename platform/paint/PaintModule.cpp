/*
 * Registers the painting components with an engine, then makes sure its PaintSystem exists.
 */
#include "platform/paint/PaintModule.h"

#include "platform/core/Engine.h"
#include "platform/paint/ColorCounter.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintSystem.h"
#include "platform/paint/PaintableTexture.h"

namespace bi {

void install_paint(Engine& engine) {
    // PaintableTexture stands for the whole set: once it is registered, a repeated call returns
    // before adding anything.
    if (engine.registry().find(typeid(PaintableTexture))) return;
    ComponentRegistry& registry = engine.registry();
    registry.add<PaintableTexture>("PaintableTexture");
    registry.add<PaintSphere>("PaintSphere");
    registry.add<PaintDecal>("PaintDecal");
    registry.add<ColorCounter>("ColorCounter");
    paint_system(engine);
}

}  // namespace bi
