#pragma once
// The sounds playing, for the window's mixer: each AudioSource's clip and the one-shots it
// started, as voices with their clip, volume, loop flag and start time. Voices move on by real
// (unscaled) time at the start of each frame, as a sound card would play them whatever the time
// scale; a voice that does not loop ends when it reaches its clip's length. Master volume and
// mute apply to every voice. Every request (play, one-shot, stop, video play and stop) is
// recorded with the real time it came, the most recent `kept_requests` of them, so headless runs
// and tests can read what the game asked for.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace bi {

class Engine;

struct AudioRequest {
    enum class Kind { play, one_shot, stop, play_video, stop_video };
    Kind kind;
    std::string clip;    // the sound's or video's path under content/ (empty for stops)
    std::string object;  // the path of the source's object
    float volume = 1;
    bool loop = false;
    double at = 0;  // real time since start-up
};

class AudioSystem : public EngineSystem {
public:
    // A new voice of `source`, recorded as a play (or one-shot) request; its id.
    uint64_t start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
                   bool one_shot);
    // Ends one voice without a request of its own (a source restarting its clip).
    void stop(uint64_t voice_id);
    // Ends every voice of `source`; recorded as a stop request when something was playing.
    bool stop_all(const AudioSource& source);
    const Voice* find(uint64_t voice_id) const;
    const std::vector<Voice>& voices() const { return voices_; }

    void set_master_volume(float volume);  // 0..1
    float master_volume() const { return master_volume_; }
    void set_muted(bool muted);
    bool muted() const { return muted_; }

    // The device; voices already playing start on it at once. Null goes back to headless.
    void set_backend(std::unique_ptr<AudioBackend> backend);

    void record(AudioRequest request);
    const std::deque<AudioRequest>& requests() const { return requests_; }
    static constexpr size_t kept_requests = 1024;

    void on_input(Engine& engine) override;

private:
    float heard_volume(const Voice& v) const;
    void volumes_changed();
    void end(size_t index);

    std::vector<Voice> voices_;
    std::unique_ptr<AudioBackend> backend_;
    std::deque<AudioRequest> requests_;
    uint64_t next_id_ = 1;
    float master_volume_ = 1;
    bool muted_ = false;
};

// Registers AudioSource and VideoPlayer and the WAV loader, and adds the AudioSystem and the
// Haptics system (once; later calls return the AudioSystem already there).
AudioSystem& install_audio(Engine& engine);

}  // namespace bi
