#pragma once
// The mesh an object shows (and that painting and navigation read).

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace bi {

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    static void reflect(TypeBuilder<MeshFilter>& t);
};

}  // namespace bi
