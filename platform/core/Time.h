#pragma once
// Frame time. Headless runs step a fixed delta, so "real time" is the sum of unscaled deltas
// and every run is deterministic; the window feeds measured deltas instead.

#include <cstdint>

namespace bi {

class Time {
public:
    float delta() const { return delta_; }
    float unscaled_delta() const { return unscaled_delta_; }
    float fixed_delta() const { return fixed_delta_; }
    float time_scale() const { return time_scale_; }
    double time() const { return time_; }  // scaled seconds since start-up
    double unscaled_time() const { return unscaled_time_; }
    double realtime_since_startup() const { return unscaled_time_; }
    // Frames begun: the current frame's number during a step, the last one's between steps.
    uint64_t frame_count() const { return frame_count_; }
    int target_frame_rate() const { return target_frame_rate_; }
    bool in_fixed_step() const { return in_fixed_step_; }

    void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
    void set_fixed_delta(float dt) { fixed_delta_ = dt > 0 ? dt : fixed_delta_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    // Largest delta one frame may take, so a stall does not turn into a burst of physics steps.
    static constexpr float max_delta = 1.f / 3.f;
    // A scheduled moment counts as reached this much early, so that float delays and float frame
    // steps that should meet (a 0.3 s repeat in 0.1 s frames) do meet, and drift takes hours to
    // matter.
    static constexpr double schedule_tolerance = 1e-5;

private:
    friend class Engine;
    float delta_ = 0;
    float unscaled_delta_ = 0;
    float fixed_delta_ = 0.02f;
    float time_scale_ = 1;
    double time_ = 0;
    double unscaled_time_ = 0;
    uint64_t frame_count_ = 0;
    int target_frame_rate_ = 60;
    bool in_fixed_step_ = false;
};

}  // namespace bi
