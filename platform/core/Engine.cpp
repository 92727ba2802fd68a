/*
 * Builds the engine, advances it frame by frame and takes it down. run_frames and run_for both go
 * through step, which updates time_ before it calls the scene and the systems, so hooks see the
 * current frame's times. shut_down empties scene_, which step, set_paused and set_focused use
 * unchecked, so none of them may be called afterwards.
 */
#include "platform/core/Engine.h"

#include <algorithm>

namespace bi {

Engine::Engine(EngineOptions options)
    : log_(options.echo_log),
      seed_(options.seed),
      random_(options.seed),
      app_(options.identifier, options.data_folder),
      assets_(options.content_root),
      scene_(std::make_unique<Scene>(*this)),
      scenes_(*this) {}

Engine::~Engine() {
    shut_down();
}

void Engine::shut_down() {
    // Objects go first: their destroyed hooks may still speak to the systems. Then the systems,
    // last added first, since a system may rely on those added before it.
    scene_.reset();
    while (!systems_.empty()) {
        // The index entry goes before the system it points to, so system<T>() gives null rather
        // than a dying object.
        std::erase_if(system_index_,
                      [&](const auto& entry) { return entry.second == systems_.back().get(); });
        systems_.pop_back();
    }
    scenes_.drop_loads();
}

void Engine::step(float unscaled_delta) {
    const float dt =
        unscaled_delta > 0 ? std::min(unscaled_delta, Time::max_delta) : 0.f;  // NaN too
    ++time_.frame_count_;
    time_.unscaled_delta_ = dt;
    time_.delta_ = dt * time_.time_scale_;
    time_.unscaled_time_ += dt;
    time_.time_ += time_.delta_;

    each_system("system on_input", [&](EngineSystem& s) { s.on_input(*this); });

    fixed_accumulator_ += time_.delta_;
    const float fixed = time_.fixed_delta_;
    // During fixed steps delta_ holds the fixed length, and the frame's own value is put back
    // afterwards. The remainder carries over: with 0.05 gathered and a fixed length of 0.02, two
    // steps run and 0.01 waits for the next frame.
    if (fixed_accumulator_ >= fixed) {
        const float frame_delta = time_.delta_;
        time_.in_fixed_step_ = true;
        time_.delta_ = fixed;
        while (fixed_accumulator_ >= fixed) {
            fixed_accumulator_ -= fixed;
            scene_->dispatch_fixed_frame();
            each_system("system on_fixed_step",
                        [&](EngineSystem& s) { s.on_fixed_step(*this, fixed); });
        }
        time_.in_fixed_step_ = false;
        time_.delta_ = frame_delta;
    }

    scene_->run_play_begins();
    scene_->dispatch_frame();
    scene_->scheduler().update();
    each_system("system after_frame_update", [&](EngineSystem& s) { s.after_frame_update(*this); });
    scene_->dispatch_late_frame();
    each_system("system after_late_update", [&](EngineSystem& s) { s.after_late_update(*this); });
    scene_->flush_destroys();
    scenes_.process();
    each_system("system on_render", [&](EngineSystem& s) { s.on_render(*this); });
}

void Engine::run_frames(int frames, float unscaled_delta) {
    for (int i = 0; i < frames; ++i) step(unscaled_delta);
}

void Engine::run_for(double seconds, float unscaled_delta) {
    const float dt = std::min(unscaled_delta, Time::max_delta);
    // step turns a zero or negative delta into 0, so the clock would stand still and the loop
    // below would never end.
    if (!(dt > 0)) {
        log_.error("run_for needs a frame time above 0 (got " + std::to_string(unscaled_delta) +
                   "); nothing was run");
        return;
    }
    // Whole frames; a hundredth of a frame of slack absorbs the rounding of float frame times.
    const double end = time_.unscaled_time_ + seconds - dt * 0.01;
    while (time_.unscaled_time_ < end) step(dt);
}

void Engine::set_paused(bool paused) {
    scene_->broadcast_pause(paused);
}
void Engine::set_focused(bool focused) {
    scene_->broadcast_focus(focused);
}

}  // namespace bi
