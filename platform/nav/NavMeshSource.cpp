/*
 * Exposes the flag that sorts a mesh into ground or obstacle.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/core/ComponentRegistry.h"

namespace bi {

void NavMeshSource::reflect(TypeBuilder<NavMeshSource>& t) {
    t.field("walkable", &NavMeshSource::walkable);
}

}  // namespace bi
