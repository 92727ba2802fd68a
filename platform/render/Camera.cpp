/*
 * Converts between world space, the camera's local space and screen pixels, and builds the
 * matching GL matrices. Both directions of the point conversion and the orthographic projection
 * share one half-extent calculation, so picking and drawing agree on the view's size. Screen size
 * comes from RenderWorld, which is also told when the camera is enabled and disabled.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

namespace bi {

bool Camera::draws(const GameObject& object) const {
    return draws_layer(object.layer());
}

glm::vec2 Camera::screen_size() const {
    return RenderWorld::screen_size_of(engine());
}

float Camera::aspect() const {
    const glm::vec2 size = screen_size();
    return size.x / size.y;
}

// The perspective extent grows linearly with distance: at 60 degrees and distance 10 the half
// height is 10 * tan(30 degrees), about 5.77. A negative distance gives negative extents, which is
// what mirrors points behind the camera.
glm::vec2 Camera::half_extent(float distance) const {
    const float half_height =
        orthographic ? orthographic_size : distance * std::tan(glm::radians(field_of_view) * 0.5f);
    return {half_height * aspect(), half_height};
}

glm::mat4 Camera::view_matrix() const {
    const glm::mat4 camera_to_world = glm::translate(glm::mat4(1), transform().position()) *
                                      glm::mat4_cast(transform().rotation());
    // Inverting leaves forward on +z; the scale, applied last, flips it, so a point 5 units ahead
    // ends at z = -5.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(camera_to_world);
}

glm::mat4 Camera::projection_matrix() const {
    if (!orthographic)
        return glm::perspective(glm::radians(field_of_view), aspect(), near_clip, far_clip);
    // Orthographic extents ignore the distance, so 0 does here.
    const glm::vec2 h = half_extent(0);
    return glm::ortho(-h.x, h.x, -h.y, h.y, near_clip, far_clip);
}

glm::vec3 Camera::world_to_screen_point(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // A point in the camera's own plane has no perspective projection; nudge it off the plane.
    const float distance = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    const glm::vec2 ndc = glm::vec2(local) / half_extent(distance);
    // Returns the depth without the nudge; NDC -1..1 maps to 0..size, so 0 lands mid-screen.
    return {(ndc * 0.5f + 0.5f) * screen_size(), local.z};
}

glm::vec3 Camera::screen_to_world_point(const glm::vec3& screen) const {
    const glm::vec2 ndc = glm::vec2(screen) / screen_size() * 2.f - 1.f;
    const glm::vec3 local(ndc * half_extent(screen.z), screen.z);
    return transform().position() + transform().rotation() * local;
}

Ray Camera::screen_point_to_ray(const glm::vec2& screen) const {
    const glm::vec3 origin = screen_to_world_point({screen, near_clip});
    // Perspective rays fan out from the camera position, so near_clip must not be 0: origin and
    // position would coincide and leave no direction.
    const glm::vec3 direction =
        orthographic ? transform().forward() : glm::normalize(origin - transform().position());
    return {origin, direction};
}

Camera* Camera::main(const Engine& engine) {
    const RenderWorld* world = engine.system<RenderWorld>();
    return world ? world->main_camera() : nullptr;
}

void Camera::on_enabled() {
    if (RenderWorld* world = engine().system<RenderWorld>()) world->track(*this);
}

void Camera::on_disabled() {
    if (RenderWorld* world = engine().system<RenderWorld>()) world->untrack(*this);
}

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::field_of_view);
    t.field("nearClipPlane", &Camera::near_clip);
    t.field("farClipPlane", &Camera::far_clip);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographic_size);
    t.field("clearColor", &Camera::clear_color);
    t.field("cullingMask", &Camera::culling_mask);
    t.field("depth", &Camera::depth);
}

}  // namespace bi
