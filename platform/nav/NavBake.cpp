/*
 * Turns the mesh sources below a surface into a navigation mesh, or into the file that spares the
 * engine the bake. Both entry points collect geometry and settings through the same helpers, so a
 * tool and the engine reach the same key, and with it the same file name, for an unchanged level.
 * A prepared file is only a shortcut: when it is absent or not accepted, the mesh is baked on the
 * spot.
 */
#include "platform/nav/NavBake.h"

#include <cstdio>

#include "platform/core/AssetCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/MeshFilter.h"

namespace bi {

// Defaulted here, where `NavMesh` is a complete type; the header only declares it, and
// `unique_ptr` needs the full type to delete it.
NavBakeResult::NavBakeResult() = default;
NavBakeResult::NavBakeResult(NavBakeResult&&) noexcept = default;
NavBakeResult::~NavBakeResult() = default;

namespace {

std::string where(const Component& c) {
    return c.type_name() + " on '" + c.game_object().path() + "'";
}

// The sources under `o` that are active once `o` is: when a level's surface bakes, its object is
// active in the hierarchy, so these are the active sources then; a tool asks about levels that
// are not active and gets the same answer.
void sources_under(const GameObject& o, std::vector<NavMeshSource*>& out) {
    // Collects disabled sources too; `gather` drops those. An inactive child is skipped with
    // everything below it, while `o` itself is not tested.
    for (NavMeshSource* s : o.get_components<NavMeshSource>()) out.push_back(s);
    for (const Transform* child : o.transform().children())
        if (child->game_object().active_self()) sources_under(child->game_object(), out);
}

NavMesh::Geometry gather(NavMeshSurface& surface, Log& log) {
    NavMesh::Geometry geometry;
    std::vector<NavMeshSource*> sources;
    sources_under(surface.game_object(), sources);
    for (NavMeshSource* source : sources) {
        if (!source->enabled()) continue;
        const auto* filter = source->game_object().get_component<MeshFilter>();
        if (!filter || !filter->mesh) {
            log.warning(where(*source) +
                        ": no MeshFilter with a mesh beside it; left out of the bake");
            continue;
        }
        // The transform places each mesh's vertices in world space, so sources under different
        // parents line up in one geometry.
        if (!geometry.add(*filter->mesh, source->transform().local_to_world(), source->walkable))
            log.warning(where(*source) + ": mesh '" + filter->mesh->name +
                        "' has indices past its vertices; left out of the bake");
    }
    return geometry;
}

// Filled by position, so the order must match the members of `NavMesh::Settings`.
NavMesh::Settings settings_of(const NavMeshSurface& s) {
    return {s.agent_radius, s.agent_height, s.max_climb, s.max_slope, s.voxel_size};
}

// The key is padded to 16 hex digits: 0x2a gives "nav/000000000000002a.nav", 24 characters, which
// fits the buffer with its terminator.
std::string prepared_path(uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "nav/%016llx.nav", static_cast<unsigned long long>(key));
    return name;
}

}  // namespace

NavBakeResult bake_navigation(NavMeshSurface& surface, const AssetCache* content, Log& log) {
    NavBakeResult result;
    const NavMesh::Geometry geometry = gather(surface, log);
    const NavMesh::Settings settings = settings_of(surface);
    result.triangles = int(geometry.triangle_count());
    // Without `content` there is no folder to look in, and the mesh is always baked.
    if (content) {
        const uint64_t key = NavMesh::bake_key(geometry, settings);
        std::string bytes;
        // The key is passed on with the bytes, and a null answer counts as no file at all.
        if (AssetCache::read_file(content->content_root() / prepared_path(key), bytes))
            result.mesh = NavMesh::from_prepared_form(bytes, key, settings);
        result.prepared = result.mesh != nullptr;
    }
    // The only step that fills `error`; an absent or refused prepared file is not reported, since
    // baking makes up for it.
    if (!result.mesh) result.mesh = NavMesh::bake(geometry, settings, result.error);
    return result;
}

// `path` and `bytes` are written only on success; after a failed bake they keep what the caller
// had in them.
bool prepare_navigation(NavMeshSurface& surface, Log& log, std::string& path,
                        std::vector<uint8_t>& bytes, std::string& error) {
    const NavMesh::Geometry geometry = gather(surface, log);
    const NavMesh::Settings settings = settings_of(surface);
    const auto mesh = NavMesh::bake(geometry, settings, error);
    if (!mesh) return false;
    const uint64_t key = NavMesh::bake_key(geometry, settings);
    path = prepared_path(key);
    bytes = mesh->prepared_form(key);
    return true;
}

}  // namespace bi
