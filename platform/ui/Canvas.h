#pragma once
// The root of an interface tree. The tree is laid out in canvas units for a reference
// resolution (1080x1920, portrait) and scaled to the screen the window reports (UiSystem):
//
//   scale = 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match)
//
// With match 0.5 a screen of a different aspect ratio is met halfway between fitting its width
// and fitting its height, so nothing grows or shrinks by the full ratio. The canvas itself
// covers the whole screen. Canvases draw by sort order (higher on top); within a canvas later
// siblings draw on top of earlier ones and children on top of their parent. An object below
// this canvas that carries a Canvas of its own starts a separate tree.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace bi {

class Graphic;
class Image;
class Text;
template <class T>
class TypeBuilder;

// One element as the window draws it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    Rect rect;                    // screen pixels from the bottom-left
    glm::vec2 scale{1};           // pixels per canvas unit here (font sizes)
    float alpha = 1;              // the CanvasGroup alphas above it, multiplied
    Color color;                  // the element's colour with its alpha times `alpha`
    bool blocks_raycasts = true;  // no CanvasGroup above it lets the pointer through
};

class Canvas : public Component {
public:
    glm::vec2 reference_resolution{1080, 1920};
    float match_width_or_height = 0.5f;
    int sort_order = 0;

    static float scale_for(glm::vec2 screen, glm::vec2 reference, float match);
    float scale_factor() const;
    UiPlacement placement() const;
    // Every live element of this canvas's tree, bottom first.
    std::vector<UiDrawItem> draw_list() const;

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    static void reflect(TypeBuilder<Canvas>& t);
};

}  // namespace bi
