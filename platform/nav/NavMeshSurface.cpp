/*
 * Announces the surface to the NavWorld on enabling, withdraws it on disabling and exposes its
 * bake settings, doing nothing when no world is found.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavWorld.h"

namespace bi {

void NavMeshSurface::on_enabled() {
    if (NavWorld* world = NavWorld::of(*this)) world->surface_enabled(*this);
}

void NavMeshSurface::on_disabled() {
    if (NavWorld* world = engine().system<NavWorld>()) world->surface_disabled(*this);
}

// These values reach the bake as its settings, in metres and degrees.
void NavMeshSurface::reflect(TypeBuilder<NavMeshSurface>& t) {
    t.field("agentRadius", &NavMeshSurface::agent_radius);
    t.field("agentHeight", &NavMeshSurface::agent_height);
    t.field("maxClimb", &NavMeshSurface::max_climb);
    t.field("maxSlope", &NavMeshSurface::max_slope);
    t.field("voxelSize", &NavMeshSurface::voxel_size);
}

}  // namespace bi
