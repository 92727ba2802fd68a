#pragma once
// A surface's navigation mesh, baked or read ready-made. Content tools ship each level's bake in
// the content folder (nav/KEY.nav, KEY naming everything the bake depends on: the geometry, the
// settings, the bake's version); the engine reads that file instead of baking while the key of
// the level as it stands matches, and bakes it otherwise, so the mesh is the same either way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bi {

class AssetCache;
class Log;
class NavMesh;
class NavMeshSurface;

struct NavBakeResult {
    std::unique_ptr<NavMesh> mesh;  // null when nothing could be baked (`error` says why)
    int triangles = 0;              // source triangles read
    bool prepared = false;          // read from the content folder rather than baked
    std::string error;
    NavBakeResult();
    NavBakeResult(NavBakeResult&&) noexcept;
    ~NavBakeResult();
};

// The mesh of `surface` from the meshes of its enabled NavMeshSource descendants (one warning
// logged for each source left out); read from `content`'s nav/ folder when it holds this bake.
NavBakeResult bake_navigation(NavMeshSurface& surface, const AssetCache* content, Log& log);

// What a content tool writes for `surface`: the file's path under the content folder and its
// bytes. False (with the reason in `error`) when the surface cannot be baked.
bool prepare_navigation(NavMeshSurface& surface, Log& log, std::string& path,
                        std::vector<uint8_t>& bytes, std::string& error);

}  // namespace bi
