#pragma once
// The window's drawing of one engine: the world for every live camera (WorldRenderer, with the
// world-space canvases), then the flat pass over it (ScreenRenderer, with the screen-space
// canvases), into whatever framebuffer is bound; both draw interface elements through one
// UiPainter. Made and used on the thread that holds the GL context.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/device/WorldRenderer.h"

namespace bi {

class Engine;
class GpuResources;
class ScreenRenderer;
class TextCache;
class UiPainter;

class Renderer {
public:
    // Compiles the shaders and opens the fonts in `fonts_folder`; check `ready()`.
    Renderer(Engine& engine, const std::filesystem::path& fonts_folder);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool ready() const;
    // Why the renderer is not ready (a shader that did not compile).
    std::string error() const;

    void draw(glm::ivec2 viewport);
    // Waits until the graphics processor has finished what was drawn (benchmarks).
    void finish();
    // Lines drawn small in the top-left corner over everything (the frame-rate counter).
    void set_overlay(std::vector<std::string> lines) { overlay_ = std::move(lines); }

    SkyGradient& sky();
    Lighting& lighting();
    const WorldStats& world_stats() const;
    GpuResources& gpu() { return *gpu_; }
    TextCache& text() { return *text_; }

private:
    Engine& engine_;
    std::unique_ptr<GpuResources> gpu_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<ScreenRenderer> screen_;
    std::vector<std::string> overlay_;
};

}  // namespace bi
