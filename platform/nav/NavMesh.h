#pragma once
// Private to the nav room (includes Detour): one baked navigation mesh and the queries on it.
// Baking runs Recast over world-space triangles: ground triangles are walkable up to the slope
// limit; obstacle triangles are rasterised too (so they stand in the way) and then cleared with
// everything they cover, before the walkable area is shrunk by the agent radius.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace bi {

class Random;

class NavMesh {
public:
    struct Settings {
        float agent_radius, agent_height, max_climb, max_slope, voxel_size;
    };
    struct Geometry {
        std::vector<float> vertices;          // x, y, z in world space
        std::vector<int> triangles;           // three vertex indices each
        std::vector<unsigned char> obstacle;  // one per triangle
        // False (and nothing added) when the mesh has indices past its vertices.
        bool add(const Mesh& mesh, const glm::mat4& to_world, bool walkable);
        size_t triangle_count() const { return obstacle.size(); }
    };

    // Null, with the reason in `error`, when Recast fails or nothing walkable comes out.
    static std::unique_ptr<NavMesh> bake(const Geometry& geometry, const Settings& settings,
                                         std::string& error);

    // Everything a bake depends on (the geometry, the settings, the bake's own version) as one
    // number: the key of the bake's prepared form.
    static uint64_t bake_key(const Geometry& geometry, const Settings& settings);
    // The mesh as a file: its Detour tile and bounds behind a header with the bake's key.
    std::vector<uint8_t> prepared_form(uint64_t key) const;
    // The mesh again from its prepared form, as the bake of `key` made it; null when `bytes`
    // holds another key or is not a whole prepared form.
    static std::unique_ptr<NavMesh> from_prepared_form(std::string_view bytes, uint64_t key,
                                                       const Settings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& detour() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    int polygon_count() const { return int(island_.size()); }
    const Bounds& bounds() const { return bounds_; }
    const Settings& settings() const { return settings_; }

    // The polygon nearest `point` inside the box of `half_extents` around it (0 when none) and
    // the nearest point on it.
    dtPolyRef nearest(const glm::vec3& point, const glm::vec3& half_extents,
                      glm::vec3& on_mesh) const;
    // The same, trying `hint` (a polygon found for a point close by, or 0) first: a point over
    // it within a step's height is nearest to it, and no search is needed.
    dtPolyRef nearest(dtPolyRef hint, const glm::vec3& point, const glm::vec3& half_extents,
                      glm::vec3& on_mesh) const;
    // The nearest point of the mesh no farther than `max_distance` from `point`.
    std::optional<glm::vec3> sample(const glm::vec3& point, float max_distance) const;
    // A point of the mesh within `radius` of `center` (measured across the ground), uniformly
    // spread over the mesh and reachable from the part of the mesh nearest the centre.
    std::optional<glm::vec3> random_point(const glm::vec3& center, float radius,
                                          Random& random) const;

private:
    NavMesh() = default;
    // Takes `data` (a Detour tile, freed with the mesh or on failure).
    static std::unique_ptr<NavMesh> from_tile(unsigned char* data, int size,
                                              const Settings& settings, const Bounds& bounds,
                                              std::string& error);
    void label_islands();
    int island_of(dtPolyRef ref) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    Settings settings_{};
    Bounds bounds_;
    std::vector<int> island_;  // per polygon: which connected part of the mesh it belongs to
};

}  // namespace bi
