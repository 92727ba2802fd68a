#pragma once
// What the AudioSystem tells the sound device. The window implements it over its mixer; without
// one (headless) the system only keeps its list of voices and its record of requests.

#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"

namespace bi {

class AudioClip;
class AudioSource;

// One sound playing: an AudioSource's clip, or a one-shot it started.
struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    Ref<AudioSource> source;
    float volume = 1;  // the source's own, before the master volume
    float pitch = 1;
    bool loop = false;
    bool one_shot = false;
    double start_time = 0;  // real time since start-up
    double position = 0;    // seconds into the clip
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `volume` is the voice's volume times the master volume, 0 while muted.
    virtual void start_voice(const Voice& voice, float volume) = 0;
    virtual void stop_voice(uint64_t voice_id) = 0;
    virtual void set_voice_volume(uint64_t voice_id, float volume) = 0;
};

}  // namespace bi
