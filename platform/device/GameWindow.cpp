#include "platform/device/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceHaptics.h"
#include "platform/device/EventTranslator.h"
#include "platform/device/MixerBackend.h"
#include "platform/device/OffscreenTarget.h"
#include "platform/device/Renderer.h"
#include "platform/device/ResidentMemory.h"
#include "platform/device/Window.h"
#include "platform/render/Png.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UiSystem.h"

namespace bi {

GameWindow::GameWindow(Engine& engine, const GameWindowOptions& options)
    : engine_(engine),
      options_(options),
      measured_(1.f / float(std::max(1, engine.time().target_frame_rate()))) {}

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const GameWindowOptions& options,
                                             std::string& why) {
    std::unique_ptr<GameWindow> w(new GameWindow(engine, options));
    w->window_ = Window::open({"Blend In", options.size, options.hidden}, why);
    if (!w->window_) return nullptr;
    engine.log().info("window: " + w->window_->describe());
    // The window draws what these rooms hold; each install is a no-op when already done.
    install_render(engine);
    install_ui(engine);
    install_audio(engine);
    w->renderer_ = std::make_unique<Renderer>(engine, engine.assets().content_root() / "fonts");
    if (!w->renderer_->ready()) {
        why = "the renderer cannot start: " + w->renderer_->error();
        return nullptr;
    }
    w->events_ = std::make_unique<EventTranslator>(engine);
    w->events_->set_sizes(w->window_->window_size(), w->window_->drawable_size());
    if (auto backend = MixerBackend::open(engine.log()))
        engine.system<AudioSystem>()->set_backend(std::move(backend));
    w->haptics_ = std::make_unique<DeviceHaptics>(engine.log());
    if (Haptics* haptics = engine.system<Haptics>()) w->haptics_->attach(*haptics);
    engine.scenes().set_threaded(options.threaded_loads);
    return w;
}

GameWindow::~GameWindow() {
    engine_.log().info("window: " + ResidentMemory::read().line());
    // The mixer closes with the window, not whenever the engine goes.
    if (AudioSystem* audio = engine_.system<AudioSystem>()) audio->set_backend(nullptr);
}

bool GameWindow::pump_events(bool wait) {
    SDL_Event e;
    bool got = wait ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
        switch (events_->handle(e)) {
            case EventTranslator::Action::quit:
                return false;
            case EventTranslator::Action::toggle_overlay:
                overlay_ = !overlay_;
                if (!overlay_) renderer_->set_overlay({});
                break;
            case EventTranslator::Action::toggle_recording:
                if (on_record_key_) on_record_key_();
                break;
            case EventTranslator::Action::resized:
                events_->set_sizes(window_->window_size(), window_->drawable_size());
                break;
            case EventTranslator::Action::none:
                break;
        }
        got = SDL_PollEvent(&e) != 0;
    }
    return true;
}

bool GameWindow::write_screenshot(const std::filesystem::path& file) {
    // What was drawn is gone from the back buffer after the swap: the same state is drawn again.
    renderer_->draw(window_->drawable_size());
    const auto image = read_framebuffer(window_->drawable_size());
    std::string why;
    if (write_png_file(*image, file, why)) {
        engine_.log().info("screenshot: " + file.string());
        return true;
    }
    engine_.log().error("screenshot: cannot write " + file.string() + ": " + why);
    return false;
}

int GameWindow::run() {
    while (!out_of_frames() && frame(fixed_step_ ? *fixed_step_ : measured_))
        if (!options_.screenshot.empty() &&
            engine_.time().realtime_since_startup() >= options_.screenshot_after)
            return write_screenshot(options_.screenshot) ? 0 : 1;
    return 0;
}

bool GameWindow::frame(float delta) {
    const double ticks = double(SDL_GetPerformanceFrequency());
    if (frame_start_ == 0) frame_start_ = deadline_ = SDL_GetPerformanceCounter();
    if (!pump_events(false)) return false;
    while (events_->paused()) {
        if (!pump_events(true)) return false;
        // Time spent away is not a frame: the game resumes where it stood.
        frame_start_ = deadline_ = SDL_GetPerformanceCounter();
    }
    engine_.step(delta);
    if (after_step_) after_step_();
    if (overlay_)
        renderer_->set_overlay(
            {frame_times_.rate_line(), work_times_.work_line(), ResidentMemory::read().line()});
    // A fault in drawing must not end the game with its frame loop: the game goes on, and the
    // first such fault is logged (one a frame would bury the log).
    const auto failed = [&](std::string_view reason) {
        if (!draw_failed_)
            engine_.log().error("window: drawing a frame failed: " + std::string(reason));
        draw_failed_ = true;
    };
    try {
        if (draw_step_) {
            draw_step_();
        } else {
            renderer_->draw(window_->drawable_size());
            window_->swap();
        }
    } catch (const std::exception& e) {
        failed(e.what());
    } catch (...) {
        failed("unknown exception");
    }
    work_times_.add(double(SDL_GetPerformanceCounter() - frame_start_) / ticks);
    if (++frames_ == 1) engine_.log().info("window: first frame shown");

    if (const int fps = engine_.time().target_frame_rate(); fps > 0) {
        // Sleeping whole milliseconds wakes a little early; the fixed schedule makes the next
        // wait longer, so the rate holds on average.
        deadline_ += uint64_t(ticks / fps);
        const uint64_t now = SDL_GetPerformanceCounter();
        if (deadline_ > now)
            SDL_Delay(Uint32(double(deadline_ - now) / ticks * 1000));
        else
            deadline_ = now;  // behind: start a new schedule instead of racing to catch up
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double measured = double(now - frame_start_) / ticks;
    frame_times_.add(measured);
    measured_ = float(measured);
    frame_start_ = now;
    return true;
}

}  // namespace bi
