#pragma once
// A view of the world for the window to draw. Conventions: y is up and the camera looks along
// its transform's +z (forward); screen points are pixels from the bottom-left corner of the
// screen the window reports (RenderWorld::screen_size); a screen point's z is the distance in
// world units along the camera's forward. The camera's world position and rotation count, its
// scale does not.
//
// The culling mask holds one bit per layer (32 layers): the camera draws an object whose layer
// bit is set. Among several cameras, lower `depth` draws first.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Ray.h"

namespace bi {

template <class T>
class TypeBuilder;

class Camera : public Component {
public:
    static constexpr int layer_count = 32;
    static constexpr uint32_t all_layers = 0xFFFFFFFFu;

    float field_of_view = 60;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000;
    bool orthographic = false;
    float orthographic_size = 5;  // half the view's height in world units
    Color clear_color{0.19f, 0.3f, 0.47f, 1};
    uint32_t culling_mask = all_layers;
    float depth = 0;

    static uint32_t layer_bit(int layer) {
        return layer >= 0 && layer < layer_count ? 1u << layer : 0u;
    }
    bool draws_layer(int layer) const { return (culling_mask & layer_bit(layer)) != 0; }
    bool draws(const GameObject& object) const;

    glm::vec2 screen_size() const;
    float aspect() const;

    // For the window's shaders (OpenGL conventions): the view matrix turns the camera's +z
    // forward into GL's -z, so the world's winding as seen on screen is the mirror of GL's
    // default front face.
    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix() const;

    // World point -> (pixel x, pixel y, distance along forward). A point behind a perspective
    // camera comes out mirrored through the screen centre, with a negative z.
    glm::vec3 world_to_screen_point(const glm::vec3& world) const;
    // (pixel x, pixel y, distance along forward) -> world point.
    glm::vec3 screen_to_world_point(const glm::vec3& screen) const;
    // The ray from the near plane through a screen point.
    Ray screen_point_to_ray(const glm::vec2& screen) const;

    // The engine's main camera (RenderWorld::main_camera), or nullptr.
    static Camera* main(const Engine& engine);

    void on_enabled() override;
    void on_disabled() override;
    static void reflect(TypeBuilder<Camera>& t);

private:
    // Half the view's width and height at `distance` along forward.
    glm::vec2 half_extent(float distance) const;
};

}  // namespace bi
