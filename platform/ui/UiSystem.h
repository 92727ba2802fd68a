#pragma once
// The interface's share of the engine: the screen size the window reports (540x960 until it
// says otherwise), the live canvases (on the screen and in the world), the pointer raycast, and
// clicks. Each frame, at the input stage, it turns the Input system's pointer presses and
// releases into button clicks: a press and a release on the same interactable button click it
// once. Only screen-space canvases take the pointer.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace bi {

class Button;
class Canvas;
class Engine;
class Graphic;
class IndicatorKeepOut;
struct Rect;
struct ScreenIndicator;

class UiSystem : public EngineSystem {
public:
    static constexpr glm::vec2 default_screen_size{540, 960};

    explicit UiSystem(Engine& engine) : engine_(engine) {}

    glm::vec2 screen_size() const { return screen_size_; }
    void set_screen_size(glm::vec2 pixels);
    // The engine's screen size, or the default where no UiSystem was installed.
    static glm::vec2 screen_size_of(const Engine& engine);

    // Live screen-space canvases, bottom first: by sort order, then in the order they were
    // enabled.
    std::vector<Canvas*> canvases() const;
    // Live world-space canvases, in the order they were enabled.
    std::vector<Canvas*> world_canvases() const;
    // The topmost raycast-target element of the screen-space canvases under `point` on the
    // interface layer, skipping those below a CanvasGroup that lets the pointer through and the
    // parts a ScrollRect clips away; nullptr
    // when there is none.
    Graphic* raycast(glm::vec2 point) const;
    bool is_pointer_over_ui(glm::vec2 point) const { return raycast(point) != nullptr; }

    // The pointer that went down on a button does something else now (it drags a list): its
    // release clicks nothing.
    void cancel_press();
    // The shown IndicatorKeepOut rectangles, in screen pixels.
    std::vector<Rect> keep_out_rects() const;
    // An off-screen indicator moved in along its line from the screen's centre until the square
    // of half side `clearance` round it meets no shown keep-out rectangle; left as it is when
    // the way in is covered up to the centre.
    ScreenIndicator keep_clear(const ScreenIndicator& indicator, float clearance) const;

    void on_input(Engine& engine) override;

private:
    friend class Canvas;
    friend class IndicatorKeepOut;
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);
    void add_keep_out(IndicatorKeepOut& keep_out);
    void remove_keep_out(IndicatorKeepOut& keep_out);
    std::vector<Canvas*> live_canvases(bool world_space) const;
    // The live button that a pointer at `point` would use, interactable or not.
    Button* button_under(glm::vec2 point) const;

    Engine& engine_;
    glm::vec2 screen_size_ = default_screen_size;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<IndicatorKeepOut>> keep_outs_;
    Ref<Button> pressed_;
    Ref<Button> refused_;  // pressed while it would not take the tap
};

// Registers every interface type, adds the UiSystem once, and installs the Input system it
// reads first (so Input's frame state is ready when the UiSystem runs).
UiSystem& install_ui(Engine& engine);

}  // namespace bi
