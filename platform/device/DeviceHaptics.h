#pragma once
// Vibration on the device's rumble motor through SDL haptics, when there is one. Without one
// (a desktop, CI), the first request logs one line and the rest are only counted by the engine's
// Haptics system.

struct _SDL_Haptic;

namespace bi {

class Haptics;
class Log;

class DeviceHaptics {
public:
    explicit DeviceHaptics(Log& log);
    ~DeviceHaptics();
    DeviceHaptics(const DeviceHaptics&) = delete;
    DeviceHaptics& operator=(const DeviceHaptics&) = delete;

    bool available() const { return haptic_ != nullptr; }
    void vibrate(int milliseconds);
    // Hands this device to `haptics` until this object is gone.
    void attach(Haptics& haptics);

private:
    Log& log_;
    _SDL_Haptic* haptic_ = nullptr;
    Haptics* attached_ = nullptr;
    bool initialised_ = false;
    bool missing_logged_ = false;
};

}  // namespace bi
