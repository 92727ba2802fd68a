/*
 * Opens SDL's first haptic device and keeps it only if rumble initialises, so a non-null handle
 * means vibrate can try to play. attach gives the Haptics system a callback into this object, and
 * destruction undoes the steps in reverse.
 */
#include "platform/device/DeviceHaptics.h"

#include <SDL.h>

#include <string>

#include "platform/audio/Haptics.h"
#include "platform/core/Log.h"

namespace bi {

DeviceHaptics::DeviceHaptics(Log& log) : log_(log) {
    initialised_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!initialised_ || SDL_NumHaptics() <= 0) return;
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
}

DeviceHaptics::~DeviceHaptics() {
    // The callback holds this, so it is withdrawn before the device it plays on closes.
    if (attached_) attached_->set_device(nullptr);
    if (haptic_) SDL_HapticClose(haptic_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void DeviceHaptics::vibrate(int milliseconds) {
    if (haptic_ && SDL_HapticRumblePlay(haptic_, 0.75f, Uint32(milliseconds)) == 0) return;
    if (missing_logged_) return;
    missing_logged_ = true;
    log_.info(std::string("vibration: no rumble device (") +
              (haptic_ ? SDL_GetError() : "none found") + "); vibration requests are only counted");
}

void DeviceHaptics::attach(Haptics& haptics) {
    attached_ = &haptics;
    haptics.set_device([this](int ms) { vibrate(ms); });
}

}  // namespace bi
