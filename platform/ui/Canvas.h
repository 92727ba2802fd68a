#pragma once
// The root of an interface tree, drawn over the screen or standing in the world.
//
// Screen space (the default): the tree is laid out in canvas units for a reference resolution
// (1080x1920, portrait) and scaled to the screen the window reports (UiSystem):
//
//   scale = 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match)
//
// With match 0.5 a screen of a different aspect ratio is met halfway between fitting its width
// and fitting its height, so nothing grows or shrinks by the full ratio. The canvas itself
// covers the whole screen. Canvases draw by sort order (higher on top) over the world.
//
// World space: the canvas is a rectangle of `canvas_size` canvas units centred on its object,
// lying in the object's x-y plane (x right, y up) and read looking along the object's forward
// (+z), so a canvas turned to face the way the camera faces reads like the screen. Each canvas unit
// spans `world_size / canvas_size` world units when `world_size` is set, else `world_scale`; the
// object's transform (scale included) places the rectangle. Its elements lay out in canvas units in
// that plane (their rects are plane coordinates from the canvas's centre, not screen pixels); the
// window draws them in the 3D pass of every camera whose culling mask has the canvas object's
// layer, after the opaque world, depth tested and blended. The screen's pointer never hits them.
//
// Below a ScrollRect, elements carry its rectangle (with any scroll rect's above it) as their
// clip: the window draws and the pointer hits only the part within it (screen space only).
//
// An element scaled to nothing (a local scale of 0) is left out of the list, with everything below
// it.
//
// In either mode, within a canvas later siblings draw on top of earlier ones and children on top
// of their parent. An object below this canvas that carries a Canvas of its own starts a
// separate tree, with its own mode.

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace bi {

class Graphic;
class Image;
class Text;
template <class T>
class TypeBuilder;

enum class RenderMode { screen_space_overlay, world_space };

// One element as the window draws it.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    Rect rect;                    // screen pixels from the bottom-left (world space: plane units)
    glm::vec2 scale{1};           // pixels (world space: plane units) per canvas unit here
    float alpha = 1;              // the CanvasGroup alphas above it, multiplied
    Color color;                  // the element's colour with its alpha times `alpha`
    bool blocks_raycasts = true;  // no CanvasGroup above it lets the pointer through
    bool clipped = false;         // a ScrollRect above it shows only what lies within `clip`
    Rect clip;                    // where it can be seen and hit, when `clipped`
};

// An element of a world-space canvas where it stands: the world points of its rect's corners,
// bottom-left, bottom-right, top-right, top-left as the canvas is read. Its colour, sprite and
// fill are the item's (`item.color`, `item.image`).
struct WorldUiQuad {
    UiDrawItem item;
    std::array<glm::vec3, 4> corners{};
};

class Canvas : public Component {
public:
    RenderMode render_mode = RenderMode::screen_space_overlay;
    glm::vec2 reference_resolution{1080, 1920};
    float match_width_or_height = 0.5f;
    int sort_order = 0;
    glm::vec2 canvas_size{100, 100};  // world space: the rectangle, canvas units
    float world_scale = 0.01f;        // world space: world units per canvas unit
    glm::vec2 world_size{0};          // world space: the rectangle in world units, when set

    bool world_space() const { return render_mode == RenderMode::world_space; }
    static float scale_for(glm::vec2 screen, glm::vec2 reference, float match);
    // Screen space: pixels per canvas unit.
    float scale_factor() const;
    // World space: world units per canvas unit along the canvas's x and y (before the object's
    // own scale).
    glm::vec2 world_units_per_unit() const;
    // World space: a point of the canvas's plane (canvas units from its centre) to the world.
    glm::mat4 plane_to_world() const;
    // The canvas's own rectangle: the screen, or its plane rectangle in world space.
    UiPlacement placement() const;
    // Every live element of this canvas's tree, bottom first.
    std::vector<UiDrawItem> draw_list() const;
    // World space: the draw list with each element's corners in the world; empty on the screen.
    std::vector<WorldUiQuad> world_quads() const;

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    static void reflect(TypeBuilder<Canvas>& t);
};

}  // namespace bi
