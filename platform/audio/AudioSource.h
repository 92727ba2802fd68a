#pragma once
// Plays a clip on its object through the AudioSystem: `play` (re)starts the clip, one-shots
// play other clips alongside it without touching it, `stop` ends both. With `play_on_awake` the
// clip starts each time the source becomes enabled; disabling the source stops it. Volume,
// pitch and loop changes reach the playing clip at the next frame.

#include <memory>

#include "platform/core/Component.h"

namespace bi {

class AudioClip;
class AudioSystem;
template <class T>
class TypeBuilder;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate
    bool loop = false;
    bool play_on_awake = true;

    void play();  // without a clip: one warning line, nothing plays
    void play_one_shot(const std::shared_ptr<AudioClip>& one_shot, float volume_scale = 1);
    void stop();
    // The clip, not the one-shots.
    bool is_playing() const;
    double time() const;  // seconds into the clip; 0 when it is not playing

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(TypeBuilder<AudioSource>& t);

private:
    AudioSystem& system() const;

    uint64_t voice_ = 0;
};

}  // namespace bi
