#pragma once
// The navigation mesh of a level: put on the level's root object, it is baked from the meshes of
// the descendants that carry a NavMeshSource when the surface is enabled (the level becomes
// active), and removed when it is disabled. One surface is in use at a time: the one enabled
// last among those still enabled.

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

class NavMeshSurface : public Component {
public:
    // The characters the mesh is baked for, in metres and degrees.
    float agent_radius = 0.35f;
    float agent_height = 1.8f;
    float max_climb = 0.4f;
    float max_slope = 45.f;
    // Horizontal size of a voxel: smaller follows the geometry closer and bakes slower (a 20 x 40 m
    // level is 100 x 200 voxels at the default).
    float voxel_size = 0.2f;

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(TypeBuilder<NavMeshSurface>& t);
};

}  // namespace bi
