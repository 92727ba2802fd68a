// A world-space element that keeps facing the main camera.

#include "game/hiding/LookAtCam.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

void LookAtCam::on_created() {
    cam = bi::Camera::main(engine());
}

void LookAtCam::on_frame() {
    // Retried every frame while empty, so a camera that appears late is still found; one already
    // held stays, even if another becomes the main camera.
    if (!cam) cam = bi::Camera::main(engine());
    if (cam) transform().look_at(cam->transform().position());
}

void LookAtCam::reflect(bi::TypeBuilder<LookAtCam>& t) {
    t.field("cam", &LookAtCam::cam);
}
