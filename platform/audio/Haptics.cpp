/*
 * Counts and keeps each positive duration, then passes it to the device if one is set.
 */
#include "platform/audio/Haptics.h"

namespace bi {

void Haptics::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    ++request_count_;
    durations_.push_back(milliseconds);
    if (durations_.size() > kept_durations) durations_.pop_front();
    if (device_) device_(milliseconds);
}

}  // namespace bi
