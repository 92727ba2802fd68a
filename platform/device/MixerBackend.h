#pragma once
// The AudioSystem's voices on the sound card, through SDL2_mixer: each voice plays its clip on
// a mixer channel, once or looping, at the volume the system hands over. Clips are converted to
// the device's format once and kept while any voice holds them. Pitch is not applied (every
// clip plays at its own rate), and a voice handed over part-way through starts from the top.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace bi {

class Log;

class MixerBackend : public AudioBackend {
public:
    static constexpr int channel_count = 32;

    // The backend, or nullptr with one logged line when no sound device opens (the game then
    // goes on silently).
    static std::unique_ptr<MixerBackend> open(Log& log);
    ~MixerBackend() override;

    void start_voice(const Voice& voice, float volume) override;
    void stop_voice(uint64_t voice_id) override;
    void set_voice_volume(uint64_t voice_id, float volume) override;

    // Voices on a channel now (tests).
    int playing() const;

private:
    explicit MixerBackend(Log& log);
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunk_for(const std::shared_ptr<const AudioClip>& clip);
    void free_unused_chunks();
    int channel_of(uint64_t voice_id) const;

    Log& log_;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<uint64_t> channel_voice_;  // the voice each channel was last given
    bool full_logged_ = false;
};

}  // namespace bi
