#pragma once
// A hidden window for its GL context, an engine with the rooms the window draws, and a
// 270x480 off-screen target (portrait, a quarter of the 1080x1920 canvas reference) to draw
// into and read back. The scene is built in C++ by each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/EventTranslator.h"
#include "platform/device/OffscreenTarget.h"
#include "platform/device/Renderer.h"
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bi::test {

class DeviceTest : public ::testing::Test {
protected:
    static constexpr glm::ivec2 size{270, 480};
    static constexpr Color background{0.2f, 0.4f, 0.6f, 1};

    void SetUp() override {
        std::string why;
        window_ = Window::open({"device tests", {size.x, size.y}, true}, why);
        ASSERT_TRUE(window_) << why;
        install_render(engine);
        install_ui(engine);
        install_audio(engine);
        renderer_ = std::make_unique<Renderer>(engine, BLENDIN_FONTS);
        ASSERT_TRUE(renderer_->ready()) << renderer_->error();
        renderer_->sky().enabled = false;
        target_ = std::make_unique<OffscreenTarget>(size);
        ASSERT_TRUE(target_->complete());
        events_ = std::make_unique<EventTranslator>(engine);
        events_->set_sizes(size, size);
    }
    void TearDown() override {
        // GL objects go while their context is current, before the window.
        events_.reset();
        target_.reset();
        renderer_.reset();
        window_.reset();
    }

    Engine engine{{.content_root = BLENDIN_CONTENT, .echo_log = false}};
    Renderer& renderer() { return *renderer_; }
    EventTranslator& events() { return *events_; }
    Input& input() { return *engine.system<Input>(); }

    // A camera at (0, 0, -5) looking along +z at the origin.
    Camera& camera(glm::vec3 position = {0, 0, -5}) {
        GameObject& o = engine.scene().create("Camera");
        o.set_tag("MainCamera");
        o.transform().set_position(position);
        Camera& c = o.add_component<Camera>();
        c.clear_color = background;
        return c;
    }
    MeshRenderer& shape(const std::string& name, std::shared_ptr<Mesh> mesh, Color color,
                        ShaderKind shader = ShaderKind::lit, glm::vec3 position = {0, 0, 0}) {
        GameObject& o = engine.scene().create(name);
        o.transform().set_position(position);
        o.add_component<MeshFilter>().mesh = std::move(mesh);
        MeshRenderer& r = o.add_component<MeshRenderer>();
        r.material().color = color;
        r.material().shader = shader;
        return r;
    }

    // A canvas for the 1080x1920 reference: one canvas unit is a quarter pixel here.
    GameObject& canvas() {
        if (canvas_) return *canvas_;
        canvas_ = &ui_object("Canvas", nullptr);
        canvas_->add_component<Canvas>();
        return *canvas_;
    }
    GameObject& ui_object(const std::string& name, GameObject* parent) {
        GameObject& o = engine.scene().create(name, parent);
        o.set_layer(ui_layer);
        return o;
    }
    // An element pinned by its centre at `center` canvas units from the bottom-left.
    template <class T>
    T& element(const std::string& name, glm::vec2 center, glm::vec2 extent,
               GameObject* parent = nullptr) {
        GameObject& o = ui_object(name, parent ? parent : &canvas());
        auto& r = o.add_component<RectTransform>();
        r.anchor_min = r.anchor_max = {0, 0};
        r.anchored_position = center;
        r.size_delta = extent;
        return o.add_component<T>();
    }

    // One engine frame, then the frame drawn into the off-screen target and read back.
    void render() {
        engine.step(1.f / 60);
        draw();
    }
    void draw() {
        target_->bind();
        renderer_->draw(size);
        pixels_ = read_framebuffer(size);
        OffscreenTarget::unbind();
    }
    Color pixel(int x, int y) const { return pixels_->get_pixel(x, y); }
    Color pixel(glm::vec2 p) const { return pixel(int(p.x), int(p.y)); }
    static bool near(const Color& a, const Color& b, float tolerance = 0.02f) {
        return glm::all(
            glm::lessThanEqual(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(tolerance)));
    }
    // Pixels inside `r` (screen pixels) matching `match`.
    template <class F>
    int count(const Rect& r, F&& match) const {
        int n = 0;
        for (int y = int(r.min.y); y < int(r.max.y); ++y)
            for (int x = int(r.min.x); x < int(r.max.x); ++x) n += match(pixel(x, y)) ? 1 : 0;
        return n;
    }
    const Texture2D& pixels() const { return *pixels_; }

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<EventTranslator> events_;
    std::shared_ptr<Texture2D> pixels_;
    GameObject* canvas_ = nullptr;
};

}  // namespace bi::test
