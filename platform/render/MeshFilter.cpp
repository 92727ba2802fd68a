/*
 * Exposes the object's shared mesh as the field "mesh".
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/ComponentRegistry.h"

namespace bi {

void MeshFilter::reflect(TypeBuilder<MeshFilter>& t) {
    t.field("mesh", &MeshFilter::mesh);
}

}  // namespace bi
