#pragma once
// The navigation meshes shipped in content/nav: the bake of every NavMeshSurface in the game's
// scenes (content/settings/scenes.json), active levels or not, as the engine would bake it from
// the scene as built. The engine reads them instead of baking (platform/nav/NavBake.h).

#include <cstdint>
#include <string>
#include <vector>

namespace bi {
class Engine;
}

namespace navbake {

struct NavFile {
    std::string path;  // under the content folder: nav/KEY.nav
    std::vector<uint8_t> bytes;
};

// The files of the engine's content folder's scenes, each once, ordered by path; false with the
// reason when a scene cannot be read or a surface cannot be baked.
bool navigation_files(bi::Engine& engine, std::vector<NavFile>& files, std::string& why);

}  // namespace navbake
