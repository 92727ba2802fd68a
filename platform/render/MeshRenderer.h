#pragma once
// Draws the object's MeshFilter with its materials. `shared_material` may be shared by many
// renderers; `material()` gives this renderer its own copy on first use, so changing its colour
// touches no other object. Live renderers are listed by the RenderWorld for the window to draw.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace bi {

template <class T>
class TypeBuilder;

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> shared_material;
    bool cast_shadows = true;

    Material& material();

    void on_enabled() override;
    void on_disabled() override;
    static void reflect(TypeBuilder<MeshRenderer>& t);

private:
    bool owns_material_ = false;
};

}  // namespace bi
