#pragma once
// Device vibration. Each request is counted and its duration kept (the most recent
// `kept_durations`), so headless runs and tests can read what the game asked for; the window
// hands in the device that really vibrates. Requests of no time at all are ignored.

#include <cstddef>
#include <deque>
#include <functional>

#include "platform/core/EngineSystem.h"

namespace bi {

class Haptics : public EngineSystem {
public:
    using Device = std::function<void(int milliseconds)>;

    void vibrate(int milliseconds);
    size_t request_count() const { return request_count_; }
    const std::deque<int>& durations() const { return durations_; }
    static constexpr size_t kept_durations = 256;

    void set_device(Device device) { device_ = std::move(device); }

private:
    Device device_;
    size_t request_count_ = 0;
    std::deque<int> durations_;
};

}  // namespace bi
