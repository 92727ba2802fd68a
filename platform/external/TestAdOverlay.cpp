/*
 * Builds the test ad as a tree of interface elements under one root object and removes it again
 * through that root. The constructor creates everything and wires the close button to the caller's
 * handler; afterwards only the countdown text changes. Root and countdown are held through `Ref`
 * and tested before use, as the scene objects are not owned by the overlay.
 */
#include "platform/external/TestAdOverlay.h"

#include "platform/core/Engine.h"
#include "platform/external/OverlayElements.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bi {

namespace {

constexpr Color backdrop{0.07f, 0.07f, 0.1f, 1};
constexpr Color frame{1, 0.84f, 0.1f, 1};
constexpr Color close_colour{0.85f, 0.2f, 0.2f, 1};

}  // namespace

// The close control's click handler, tied to the overlay's lifetime through its object.
class TestAdOverlay::CloseControl : public Component {
public:
    // Set by the overlay's constructor; when empty, a tap does nothing.
    std::function<void()> on_close;
    void clicked() {
        // The handler may end the overlay, and with it this component: call a copy.
        const auto close = on_close;
        if (close) close();
    }
};

TestAdOverlay::TestAdOverlay(Engine& engine, const std::string& kind,
                             std::function<void()> on_close)
    : engine_(engine) {
    GameObject& root = engine.scene().create(root_name);
    root.set_layer(ui_layer);
    root.add_component<Canvas>().sort_order = fullscreen_ad_sort_order;
    root.keep_across_loads();
    root_ = &root;

    overlay_element(engine, "Frame", root, {0, 0}, {1, 1}).add_component<Image>().color = frame;
    // Created after the frame and 40 units smaller each way, so 20 units of yellow stay visible on
    // every side.
    overlay_element(engine, "Backdrop", root, {0, 0}, {1, 1}, {-40, -40})
        .add_component<Image>()
        .color = backdrop;
    // The text rows are placed by fractions of the screen height, from the title at 0.62 to 0.72
    // down to the note at 0.3 to 0.36, with gaps so that none overlap.
    overlay_label(overlay_element(engine, "Title", root, {0, 0.62f}, {1, 0.72f}), "Test ad", 110,
                  true)
        .color = frame;
    overlay_label(overlay_element(engine, "Kind", root, {0, 0.52f}, {1, 0.6f}), kind, 64);
    // Starts empty and stays so until the first `set_countdown`.
    countdown_ =
        &overlay_label(overlay_element(engine, "Countdown", root, {0, 0.4f}, {1, 0.48f}), "", 56);
    overlay_label(overlay_element(engine, "Note", root, {0, 0.3f}, {1, 0.36f}),
                  "Not part of the game", 40)
        .color = {0.7f, 0.7f, 0.75f, 1};

    // Anchored to the top right corner and offset inwards: 220 wide and centred 150 from the right
    // edge, it ends 40 units short of that edge. Scripts find it by the name "Close".
    GameObject& close =
        overlay_element(engine, "Close", root, {1, 1}, {1, 1}, {220, 120}, {-150, -110});
    close.add_component<Image>().color = close_colour;
    auto& control = close.add_component<CloseControl>();
    control.on_close = std::move(on_close);
    // The button keeps a pointer to `control`; both are components of the same object, so they go
    // together.
    close.add_component<Button>().on_click.add(&control, &CloseControl::clicked);
    overlay_label(overlay_element(engine, "Label", close, {0, 0}, {1, 1}), "Close", 48, true);
}

// Ends the ad from code as well as from a tap; `on_close` is not called here.
TestAdOverlay::~TestAdOverlay() {
    if (GameObject* root = root_.get()) engine_.scene().destroy(*root);
}

void TestAdOverlay::set_countdown(const std::string& text) {
    if (Text* t = countdown_.get()) t->text = text;
}

}  // namespace bi
