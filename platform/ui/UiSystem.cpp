/*
 * Turns pointer events into button clicks and finds the interface element under a point. Canvases
 * and keep-outs are held as refs, and lookups skip the empty ones. A press goes from on_input
 * through button_under and raycast to the sorted canvases, and the button found stays in pressed_
 * or refused_ until the release or cancel_press. Separately, keep_clear slides off-screen
 * indicators inward past the keep-out rectangles, and install_ui registers the component types and
 * adds the system.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndicatorKeepOut.h"
#include "platform/ui/LandscapeRect.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShrinkToFit.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayout.h"

namespace bi {

void UiSystem::set_screen_size(glm::vec2 pixels) {
    // Written as a negated "both positive" so that NaN, which fails every comparison, is refused
    // too. The previous size stays in force.
    if (!(pixels.x > 0 && pixels.y > 0)) {
        engine_.log().warning("UiSystem: ignored screen size " + std::to_string(pixels.x) + "x" +
                              std::to_string(pixels.y) + "; both sides must be positive");
        return;
    }
    screen_size_ = pixels;
}

glm::vec2 UiSystem::screen_size_of(const Engine& engine) {
    const UiSystem* ui = engine.system<UiSystem>();
    return ui ? ui->screen_size_ : default_screen_size;
}

std::vector<Canvas*> UiSystem::live_canvases(bool world_space) const {
    std::vector<Canvas*> out;
    // Keeps the order of registration, which canvases() relies on to break ties.
    for (const auto& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->world_space() == world_space) out.push_back(c);
    return out;
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out = live_canvases(false);
    // The sort must be stable: canvases A, B, C with orders 1, 0, 1 come out as B, A, C, so of two
    // equals the later one stays on top.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    return out;
}

std::vector<Canvas*> UiSystem::world_canvases() const {
    return live_canvases(true);
}

Graphic* UiSystem::raycast(glm::vec2 point) const {
    const std::vector<Canvas*> list = canvases();
    // Both loops run backwards because later canvases and later draw items lie on top; the first
    // match is the answer.
    for (auto canvas = list.rbegin(); canvas != list.rend(); ++canvas) {
        const std::vector<UiDrawItem> items = (*canvas)->draw_list();
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            const Graphic& g = *item->graphic;
            // An element that fails one of these tests does not end the search, so the pointer
            // passes through it to whatever lies below.
            if (g.raycast_target && item->blocks_raycasts && g.game_object().layer() == ui_layer &&
                item->rect.contains(point) && (!item->clipped || item->clip.contains(point)))
                return item->graphic;
        }
    }
    return nullptr;
}

Button* UiSystem::button_under(glm::vec2 point) const {
    const Graphic* hit = raycast(point);
    if (!hit) return nullptr;
    // The climb through the parents lets a label or icon inside a button stand for it. A topmost
    // element with no live button above it hides buttons beneath it, since raycast reports a
    // single hit.
    for (const Transform* t = &hit->transform(); t; t = t->parent())
        for (Button* b : t->game_object().get_components<Button>())
            if (b->is_active_and_enabled()) return b;
    return nullptr;
}

void UiSystem::on_input(Engine& engine) {
    const Input* input = engine.system<Input>();
    if (!input) return;
    for (const Input::PointerEvent& e : input->pointer_events()) {
        if (e.kind == Input::PointerEvent::Kind::press) {
            Button* under = button_under(e.position);
            const bool takes = under && under->is_interactable();
            // At most one of pressed_ and refused_ is set, and a press away from buttons empties
            // both, so nothing carries over from an earlier press.
            pressed_ = takes ? under : nullptr;
            refused_ = takes ? nullptr : under;
            if (Button* pressed = pressed_.get()) pressed->press();
        } else if (e.kind == Input::PointerEvent::Kind::release) {
            // Local copies let the members be cleared before any button code runs; a
            // cancel_press() called from there then finds nothing to release a second time.
            const Ref<Button> pressed = pressed_, refused = refused_;
            pressed_.reset();
            refused_.reset();
            if (refused && refused.get() == button_under(e.position)) refused->refuse();
            if (!pressed) continue;
            pressed->release();
            // The ref is tested again because release() may have run code that removed the button
            // or made it refuse taps.
            if (pressed && pressed.get() == button_under(e.position) && pressed->is_interactable())
                pressed->click();
        }
    }
}

// Ends the pressed state without a click. With both refs empty, the release event that follows
// does nothing.
void UiSystem::cancel_press() {
    const Ref<Button> pressed = pressed_;
    pressed_.reset();
    refused_.reset();
    if (Button* b = pressed.get()) b->release();
}

std::vector<Rect> UiSystem::keep_out_rects() const {
    std::vector<Rect> out;
    for (const auto& ref : keep_outs_)
        if (const IndicatorKeepOut* k = ref.get())
            out.push_back(RectTransform::placement_of(k->game_object()).rect);
    return out;
}

namespace {

// Where the ray from + along * t first enters `box`, for a ray that is inside it at some t.
float entry_along(glm::vec2 from, glm::vec2 along, const Rect& box) {
    // Takes the later of the two axes' entry points. From (270, 480) along (0, 480), a box
    // spanning y 800 to 900 is entered at 320 / 480 = 0.667. A zero `along` leaves minus infinity,
    // which keep_clear treats as no way in.
    float enter = -std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        if (along[axis] == 0) continue;  // the ray runs inside this slab all along
        const float a = (box.min[axis] - from[axis]) / along[axis];
        const float b = (box.max[axis] - from[axis]) / along[axis];
        // When the ray runs towards smaller coordinates, the max side is crossed first, hence the
        // min of both.
        enter = std::max(enter, std::min(a, b));
    }
    return enter;
}

}  // namespace

ScreenIndicator UiSystem::keep_clear(const ScreenIndicator& indicator, float clearance) const {
    if (!indicator.off_screen) return indicator;
    std::vector<Rect> boxes = keep_out_rects();
    // Growing the boxes by the clearance lets the loop test a single point instead of the
    // indicator's square.
    for (Rect& box : boxes) box = {box.min - clearance, box.max + clearance};
    const glm::vec2 centre = screen_size_ * 0.5f;
    const glm::vec2 along = indicator.edge_position - centre;
    // Stepping in out of one box never leads back into it, so each box moves it once at most.
    float t = 1;
    // t is the fraction of the way from the centre (0) to the original edge position (1). One pass
    // more than there are boxes leaves room for a final check after the last move. The strict
    // comparisons let the point touch a box's edge.
    for (size_t moves = 0; moves <= boxes.size(); ++moves) {
        const glm::vec2 at = centre + along * t;
        const auto covering = std::find_if(boxes.begin(), boxes.end(), [&](const Rect& box) {
            return at.x > box.min.x && at.x < box.max.x && at.y > box.min.y && at.y < box.max.y;
        });
        if (covering == boxes.end()) break;
        // A hair further in than the edge, so that rounding leaves it outside.
        t = entry_along(centre, along, *covering) - 1e-4f;
        // Going below zero would carry the indicator through the centre to the opposite side of
        // the screen.
        if (t <= 0) return indicator;
    }
    ScreenIndicator out = indicator;
    out.edge_position = centre + along * t;
    return out;
}

void UiSystem::add_keep_out(IndicatorKeepOut& keep_out) {
    keep_outs_.push_back(Ref<IndicatorKeepOut>(&keep_out));
}

void UiSystem::remove_keep_out(IndicatorKeepOut& keep_out) {
    // Empty refs are dropped in the same pass, so they do not pile up.
    std::erase_if(keep_outs_,
                  [&](const Ref<IndicatorKeepOut>& k) { return !k || k.get() == &keep_out; });
}

void UiSystem::add_canvas(Canvas& canvas) {
    canvases_.push_back(Ref<Canvas>(&canvas));
}

void UiSystem::remove_canvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

UiSystem& install_ui(Engine& engine) {
    install_input(engine);
    // A second call stops here, before the types would be registered again.
    if (UiSystem* existing = engine.system<UiSystem>()) return *existing;
    ComponentRegistry& registry = engine.registry();
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Text>("Text");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<FixedJoystick>("FixedJoystick");
    registry.add<VerticalLayout>("VerticalLayout");
    registry.add<ScrollRect>("ScrollRect");
    registry.add<ShrinkToFit>("ShrinkToFit");
    registry.add<IndicatorKeepOut>("IndicatorKeepOut");
    registry.add<LandscapeRect>("LandscapeRect");
    return engine.add_system<UiSystem>(engine);
}

}  // namespace bi
