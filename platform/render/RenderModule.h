#pragma once
// Installs the render room into an engine: its component types (Camera, CameraBrain,
// VirtualCamera, MeshFilter, MeshRenderer, ParticleEffect, OffScreenIndicatorTarget), the asset
// loaders, and the RenderWorld system.
//
// Assets under the content folder, by the type a field asks for:
//   Texture2D  a PNG file
//   Mesh       a Wavefront OBJ file (the subset Mesh::parse_obj reads), or one of the shared
//              primitives "primitive:cube" (1 unit), "primitive:sphere" (radius 0.5),
//              "primitive:capsule" and "primitive:cylinder" (radius 0.5, height 2),
//              "primitive:plane" (10 x 10 facing up), "primitive:quad" (1 x 1 facing -z).
//              Primitives are shared by every user: copy one before editing it.
//   Material   a JSON material file (see Material.h)
// A file that cannot be read is refused with one line: "path: reason".
//
// Install before loading a scene: components join the RenderWorld when they become enabled.

namespace bi {

class Engine;
class RenderWorld;

// Adds everything once; later calls return the RenderWorld already there.
RenderWorld& install_render(Engine& engine);

}  // namespace bi
