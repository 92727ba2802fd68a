/*
 * Gives a renderer its own material on demand and keeps it listed with the RenderWorld while
 * enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace bi {

Material& MeshRenderer::material() {
    if (!owns_material_) {
        // Without an assigned material a default one is made, so the reference below is valid
        // either way.
        shared_material = shared_material ? shared_material->copy() : std::make_shared<Material>();
        owns_material_ = true;
    }
    return *shared_material;
}

void MeshRenderer::on_enabled() {
    // Without a RenderWorld system there is nothing to register with.
    if (RenderWorld* world = engine().system<RenderWorld>()) world->track(*this);
}

void MeshRenderer::on_disabled() {
    if (RenderWorld* world = engine().system<RenderWorld>()) world->untrack(*this);
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("material", &MeshRenderer::shared_material);
    t.field("castShadows", &MeshRenderer::cast_shadows);
}

}  // namespace bi
