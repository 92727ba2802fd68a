/*
 * Ties the drawing parts together and runs them once a frame, world first and flat pass second, so
 * that the interface blends over the scene. Both passes share the same GPU resources and text
 * cache, whose end-of-frame calls come after the last use.
 */
#include "platform/device/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/device/GlApi.h"
#include "platform/device/GpuResources.h"
#include "platform/device/ScreenRenderer.h"
#include "platform/device/TextCache.h"
#include "platform/device/UiPainter.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"

namespace bi {

// Members are built in the order the header declares them, each from references to earlier ones,
// and destroyed in reverse. Reordering the declarations would break this. A failure is logged, not
// thrown.
Renderer::Renderer(Engine& engine, const std::filesystem::path& fonts_folder)
    : engine_(engine),
      gpu_(std::make_unique<GpuResources>()),
      text_(std::make_unique<TextCache>(fonts_folder, engine.log())),
      ui_(std::make_unique<UiPainter>(*gpu_, *text_)),
      world_(std::make_unique<WorldRenderer>(*gpu_, *ui_)),
      screen_(std::make_unique<ScreenRenderer>(*gpu_, *text_, *ui_)) {
    if (!ready()) engine_.log().error("renderer: " + error());
}

// Defined here, where the types held by the unique pointers are complete.
Renderer::~Renderer() = default;

bool Renderer::ready() const {
    return world_->ready() && ui_->ready();
}

std::string Renderer::error() const {
    return !world_->ready() ? world_->error() : ui_->error();
}

void Renderer::draw(glm::ivec2 viewport) {
    if (const RenderWorld* world = engine_.system<RenderWorld>()) {
        const UiSystem* ui = engine_.system<UiSystem>();
        world_->draw(*world, ui ? ui->world_canvases() : std::vector<Canvas*>{}, viewport);
    } else {
        // Without a RenderWorld nothing else clears the frame, so the flat pass gets a black one.
        glViewport(0, 0, viewport.x, viewport.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    screen_->draw(engine_, viewport, overlay_);
    gpu_->collect();
    text_->end_frame();
}

void Renderer::finish() {
    glFinish();
}

SkyGradient& Renderer::sky() {
    return world_->sky;
}
Lighting& Renderer::lighting() {
    return world_->lighting;
}
const WorldStats& Renderer::world_stats() const {
    return world_->stats();
}

}  // namespace bi
