#pragma once
// An engine with the interface installed and one canvas for a 1080x1920 reference on the default
// 540x960 screen, so one canvas unit is half a pixel.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bi::test {

class UiTest : public ::testing::Test {
protected:
    Engine engine{{.echo_log = false}};
    UiSystem& ui = install_ui(engine);
    Input& input = *engine.system<Input>();
    GameObject& root = ui_object("Canvas", nullptr);
    Canvas& canvas = root.add_component<Canvas>();

    static constexpr float pixels_per_unit = 0.5f;
    static glm::vec2 pixels(glm::vec2 units) { return units * pixels_per_unit; }

    GameObject& ui_object(std::string name, GameObject* parent) {
        GameObject& o = engine.scene().create(std::move(name), parent);
        o.set_layer(ui_layer);
        return o;
    }
    // A rectangle pinned by its centre at `center` canvas units from the canvas's bottom-left.
    RectTransform& box(GameObject& o, glm::vec2 center, glm::vec2 size) {
        auto& r = o.add_component<RectTransform>();
        r.anchor_min = r.anchor_max = {0, 0};
        r.anchored_position = center;
        r.size_delta = size;
        return r;
    }
    Image& image(std::string name, GameObject& parent, glm::vec2 center, glm::vec2 size) {
        GameObject& o = ui_object(std::move(name), &parent);
        box(o, center, size);
        return o.add_component<Image>();
    }
    void step() { engine.step(1.f / 60); }
    // Presses at one point and releases at another, a frame apart (both in canvas units).
    void press_and_release(glm::vec2 press, glm::vec2 release) {
        input.press_pointer(pixels(press));
        step();
        input.move_pointer(pixels(release));
        input.release_pointer();
        step();
    }
};

}  // namespace bi::test
