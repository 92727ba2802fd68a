#pragma once
// A second placement of its object's RectTransform, taken while the screen is wider than tall:
// the scene's RectTransform values hold in portrait, these fields (named as the RectTransform's,
// plus the rectangle's scale) in landscape. For screens whose parts stand side by side in a
// landscape window and stacked in a portrait one. Switched when the object is shown and after
// every frame's updates, so a screen shown or a window turned during a frame is drawn in place.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

class LandscapeRect : public Component {
public:
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size_delta{100, 100};
    glm::vec2 anchored_position{0};
    glm::vec2 scale{1, 1};

    void on_created() override;
    void on_enabled() override;
    void on_late_frame() override;

    static void reflect(TypeBuilder<LandscapeRect>& t);

private:
    struct Placement {
        glm::vec2 anchor_min, anchor_max, pivot, size_delta, anchored_position, scale;
    };
    Placement landscape() const;
    void place(bool landscape);

    Placement portrait_{};
    bool landscape_ = false;  // the placement the RectTransform holds now
};

}  // namespace bi
