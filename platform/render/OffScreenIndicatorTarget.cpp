/*
 * Works out where a marker for a world point belongs on a camera's screen, and registers live
 * targets with the RenderWorld. The calculation is static and uses no target's state, so it serves
 * any point.
 */
#include "platform/render/OffScreenIndicatorTarget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture2D.h"

namespace bi {

ScreenIndicator OffScreenIndicatorTarget::locate(const Camera& camera, const glm::vec3& world,
                                                 float edge_margin) {
    const glm::vec2 size = camera.screen_size();
    const glm::vec2 centre = size * 0.5f;
    const glm::vec3 projected = camera.world_to_screen_point(world);
    const bool behind = projected.z <= 0;

    // `target` stays null here, as this function knows only a point.
    ScreenIndicator out;
    out.screen_position = glm::vec2(projected);
    // Perspective mirrors a point behind the camera through the centre; turn it back.
    if (behind && !camera.orthographic)
        out.screen_position = centre - (out.screen_position - centre);
    // The `behind` test is needed because a point behind the camera can still project inside the
    // screen's rectangle.
    out.off_screen = behind || out.screen_position.x < 0 || out.screen_position.y < 0 ||
                     out.screen_position.x > size.x || out.screen_position.y > size.y;

    glm::vec2 from_centre = out.screen_position - centre;
    // Straight behind there is no side to point to; point down, past the player.
    if (glm::dot(from_centre, from_centre) < 1e-6f) from_centre = {0, -1};
    out.angle_degrees = glm::degrees(std::atan2(from_centre.y, from_centre.x));
    out.edge_position = out.screen_position;
    if (out.off_screen) {
        // A margin wider than half the screen would turn negative, so it collapses to the centre.
        const glm::vec2 half = glm::max(centre - edge_margin, glm::vec2(0));
        const float inf = std::numeric_limits<float>::infinity();
        const float sx = from_centre.x != 0 ? half.x / std::abs(from_centre.x) : inf;
        const float sy = from_centre.y != 0 ? half.y / std::abs(from_centre.y) : inf;
        // The smaller scale meets the nearer border. On an 800x600 screen with margin 50, an
        // offset of (800, 200) gives scales 0.4375 and 1.25, so the marker lands at (750, 387.5).
        // A scale above 1 pushes a point outwards.
        out.edge_position = centre + from_centre * std::min(sx, sy);
    }
    return out;
}

void OffScreenIndicatorTarget::on_enabled() {
    if (RenderWorld* world = engine().system<RenderWorld>()) world->track(*this);
}

void OffScreenIndicatorTarget::on_disabled() {
    if (RenderWorld* world = engine().system<RenderWorld>()) world->untrack(*this);
}

void OffScreenIndicatorTarget::reflect(TypeBuilder<OffScreenIndicatorTarget>& t) {
    t.field("color", &OffScreenIndicatorTarget::color);
    t.field("icon", &OffScreenIndicatorTarget::icon);
}

}  // namespace bi
