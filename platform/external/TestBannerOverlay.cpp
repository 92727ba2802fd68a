/*
 * Builds the test banner as a framed strip under its own canvas root and destroys that root with
 * the overlay. The position is turned into one point that serves as both anchor and pivot, which
 * lets the same code place the strip at a corner, an edge or the centre.
 */
#include "platform/external/TestBannerOverlay.h"

#include "platform/core/Engine.h"
#include "platform/external/OverlayElements.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bi {

namespace {

constexpr Color frame{1, 0.84f, 0.1f, 1};
constexpr Color backdrop{0.07f, 0.07f, 0.1f, 1};
constexpr float frame_width = 6;  // canvas units

// The corner, edge middle or centre of the screen a position names, as anchor and pivot.
glm::vec2 anchor_of(BannerPosition position) {
    // The position's number indexes both tables, so their order must follow `BannerPosition`.
    // Index 2 gives (1, 1), the top right; index 3 gives (0.5, 0.5), the centre, which comes
    // before the middle row's left and right. A number out of range falls back to the bottom
    // middle.
    const int i = int(position);
    static constexpr float xs[] = {0, 0.5f, 1, 0.5f, 0, 1, 0, 0.5f, 1};
    static constexpr float ys[] = {1, 1, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0};
    return i >= 0 && i < banner_position_count ? glm::vec2(xs[i], ys[i]) : glm::vec2(0.5f, 0);
}

}  // namespace

TestBannerOverlay::TestBannerOverlay(Engine& engine, BannerPosition position) : engine_(engine) {
    GameObject& root = engine.scene().create(root_name);
    root.set_layer(ui_layer);
    root.add_component<Canvas>().sort_order = banner_sort_order;
    root.keep_across_loads();
    root_ = &root;

    const glm::vec2 at = anchor_of(position);
    // 320 x 50 points at 2.5 units each make a strip of 800 x 125 canvas units.
    GameObject& strip =
        overlay_element(engine, "Strip", root, at, at, banner_points * canvas_units_per_point);
    // With the pivot equal to the anchor, the strip's own corner or edge meets the screen's; a
    // centred pivot would push half of it off screen at an edge.
    strip.get_component<RectTransform>()->pivot = at;
    strip.add_component<Image>().color = frame;  // takes the taps that land on the banner
    strip_ = &strip;
    // 12 units smaller each way, which leaves the 6-unit frame on each side.
    overlay_element(engine, "Backdrop", strip, {0, 0}, {1, 1}, glm::vec2(-2 * frame_width))
        .add_component<Image>()
        .color = backdrop;
    overlay_label(overlay_element(engine, "Label", strip, {0, 0}, {1, 1}), "Test banner", 64, true)
        .color = frame;
}

TestBannerOverlay::~TestBannerOverlay() {
    if (GameObject* root = root_.get()) engine_.scene().destroy(*root);
}

}  // namespace bi
