// Keeps a health bar facing the way the main camera faces: after every frame's updates the bar's
// canvas looks at its own position plus the camera's forward. A scene whose main camera appears
// after the bar was created is found on the first late frame that has one. A hidden canvas is
// left as it is (most bars are hidden most of the time) and turned on the late frame it shows.

#include "game/seeking/HealthBarAlligner.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace {

bi::GameObject* main_camera_object(const bi::Engine& engine) {
    bi::Camera* camera = bi::Camera::main(engine);
    return camera ? &camera->game_object() : nullptr;
}

}  // namespace

void HealthBarAlligner::on_created() {
    camTransform = main_camera_object(engine());
}

void HealthBarAlligner::on_late_frame() {
    if (!camTransform) camTransform = main_camera_object(engine());
    if (!canvas || !camTransform || !canvas->active_in_hierarchy()) return;
    canvas->transform().look_at(transform().position() + camTransform->transform().forward());
}

void HealthBarAlligner::reflect(bi::TypeBuilder<HealthBarAlligner>& t) {
    t.field("canvas", &HealthBarAlligner::canvas);
}
