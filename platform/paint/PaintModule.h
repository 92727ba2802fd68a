#pragma once
// The texture-painting room: registers PaintableTexture, PaintSphere, PaintDecal and
// ColorCounter with their fields, and adds the PaintSystem.

namespace bi {

class Engine;

void install_paint(Engine& engine);

}  // namespace bi
