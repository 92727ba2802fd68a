#pragma once
// The coin sound (one-shots, overlapping allowed) and the spray sound (the audio source's own
// clip), played on the audio source of its object.

#include <memory>

#include "platform/core/Component.h"

namespace bi {
class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace bi

class AudioManager : public bi::Component {
public:
    static inline bi::Ref<AudioManager> Instance;

    std::shared_ptr<bi::AudioClip> spraySFX;  // not played: the source's own clip is
    std::shared_ptr<bi::AudioClip> coinSFX;
    bi::Ref<bi::AudioSource> audioSource;

    void PlayCoinSFX();
    void PlaySprayAudio();
    void StopSprayAudio();

    void on_created() override;

    static void reflect(bi::TypeBuilder<AudioManager>& t);
};
