#pragma once
// Marks an object for an edge-of-screen indicator: while the target is live and outside a
// camera's view, the window draws `icon` tinted `color` at the screen's edge, with an arrow
// pointing towards it. The component's enabled flag switches the marker on and off.

#include <algorithm>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bi {

class Camera;
class OffScreenIndicatorTarget;
class Texture2D;
template <class T>
class TypeBuilder;

// Where an indicator target shows for one camera, in screen pixels from the bottom-left.
struct ScreenIndicator {
    OffScreenIndicatorTarget* target = nullptr;  // valid for the frame the query was made in
    glm::vec2 screen_position{0};  // the target's projection; behind the camera it is turned
                                   // to the side where the target really is
    bool off_screen = false;       // outside the screen, or behind the camera
    glm::vec2 edge_position{0};    // off screen: on the screen's border inset by the margin,
                                   // along the line from the centre; on screen: screen_position
    float angle_degrees = 0;       // direction from the centre: 0 right, 90 up, -90 down
};

class OffScreenIndicatorTarget : public Component {
public:
    Color color = colors::white;
    std::shared_ptr<Texture2D> icon;

    // The size an indicator is drawn at on a screen: its icon spans 0.8 of it, and its arrow
    // reaches 0.85 of it from the indicator's position; the border is this far inside the edge.
    static float drawn_size(glm::vec2 screen) { return std::min(screen.x, screen.y) * 0.08f; }

    // Where a point in the world shows on `camera`'s screen, with the border `edge_margin`
    // pixels inside the screen's edge.
    static ScreenIndicator locate(const Camera& camera, const glm::vec3& world,
                                  float edge_margin = 0);

    void on_enabled() override;
    void on_disabled() override;
    static void reflect(TypeBuilder<OffScreenIndicatorTarget>& t);
};

}  // namespace bi
