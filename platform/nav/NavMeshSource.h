#pragma once
// Marks an object's mesh (its MeshFilter) as part of the navigation mesh of the NavMeshSurface
// above it. Walkable sources are ground; the others are obstacles cut out of the mesh.

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

class NavMeshSource : public Component {
public:
    bool walkable = true;
    static void reflect(TypeBuilder<NavMeshSource>& t);
};

}  // namespace bi
