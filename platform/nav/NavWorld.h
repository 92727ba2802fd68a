#pragma once
// Navigation for one engine: the mesh of the surface in use, baked when that surface changes
// (lazily, at the first query or frame after, so a level activated this frame is complete), the
// crowd that moves the enabled agents after the frame updates, and queries on the mesh.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

namespace bi {

class Component;
class NavCrowd;
class NavMesh;
class NavMeshAgent;
class NavMeshSurface;

class NavWorld : public EngineSystem {
public:
    struct BakeReport {
        int polygons = 0;
        int triangles = 0;  // source triangles read
        double milliseconds = 0;
        Bounds bounds;          // of the walkable mesh
        bool prepared = false;  // read ready-made from the content folder, not baked now
    };

    explicit NavWorld(Engine& engine);
    ~NavWorld() override;

    // The navigation of the engine `c` belongs to; null (logged) when navigation is not installed.
    static NavWorld* of(const Component& c);

    bool has_mesh();
    NavMeshSurface* active_surface();
    // The bake of the mesh in use (all zero without one).
    const BakeReport& last_bake();

    // The nearest point of the mesh within `max_distance` of `point`.
    std::optional<glm::vec3> sample_position(const glm::vec3& point, float max_distance);
    // A point of the mesh within `radius` of `center` across the ground, reachable from the mesh
    // nearest the centre, drawn with the engine's Random (so a seeded run repeats). None when the
    // mesh is not near the centre or too little of the circle is on it.
    std::optional<glm::vec3> random_point(const glm::vec3& center, float radius);

    void after_frame_update(Engine& engine) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;

    void surface_enabled(NavMeshSurface& surface);
    void surface_disabled(NavMeshSurface& surface);
    void agent_enabled(NavMeshAgent& agent);
    void agent_disabled(NavMeshAgent& agent);
    bool set_destination(NavMeshAgent& agent, const glm::vec3& target);
    bool warp(NavMeshAgent& agent, const glm::vec3& position);

    void refresh();
    void bake(NavMeshSurface& surface);
    void drop_mesh();
    // Makes a new crowd and places every enabled agent in it, asking again for the
    // destinations when the mesh stays the same.
    void rebuild_crowd(int capacity, bool keep_destinations);
    // Joins the crowd at the polygon nearest the agent's transform and moves it there.
    bool place(NavMeshAgent& agent);
    void leave_crowd(NavMeshAgent& agent);
    bool request(NavMeshAgent& agent, const glm::vec3& target);
    void follow(NavMeshAgent& agent, float dt);

    Engine& engine_;
    std::vector<Ref<NavMeshSurface>>
        surfaces_;  // enabled, in the order they were; the last is in use
    Ref<NavMeshSurface> baked_for_;
    bool stale_ = false;  // the surface in use changed since the last bake
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;        // declared after the mesh it points into
    std::vector<Ref<NavMeshAgent>> agents_;  // enabled, on the mesh or not
    BakeReport report_;
};

// Registers the navigation components and their fields, and adds the NavWorld.
NavWorld& install_nav(Engine& engine);

}  // namespace bi
