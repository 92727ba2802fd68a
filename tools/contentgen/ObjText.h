#pragma once
// A mesh as the OBJ text the engine reads (`Mesh::parse_obj`): positions, uvs and normals with
// fixed decimals, so the same mesh always gives the same bytes, and one face per triangle.

#include <string>

#include "platform/render/Mesh.h"

namespace contentgen {

std::string obj_text(const bi::Mesh& mesh);

}  // namespace contentgen
