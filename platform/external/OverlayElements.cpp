/*
 * Builds the rectangles and labels from which overlays are put together; a label goes on an
 * element made beforehand.
 */
#include "platform/external/OverlayElements.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bi {

GameObject& overlay_element(Engine& engine, const char* name, GameObject& parent,
                            glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 size_delta,
                            glm::vec2 position) {
    GameObject& o = engine.scene().create(name, &parent);
    o.set_layer(ui_layer);
    auto& rect = o.add_component<RectTransform>();
    // Equal anchors make size_delta the element's size; anchors (0, 0) to (1, 1) with no delta
    // fill the parent.
    rect.anchor_min = anchor_min;
    rect.anchor_max = anchor_max;
    rect.size_delta = size_delta;
    rect.anchored_position = position;
    return o;
}

Text& overlay_label(GameObject& element, const std::string& text, int size, bool bold) {
    auto& t = element.add_component<Text>();
    t.text = text;
    t.font_size = size;
    t.bold = bold;
    t.alignment = TextAlignment::middle_center;
    // Lets a tap on a caption reach the button beneath it.
    t.raycast_target = false;
    return t;
}

}  // namespace bi
