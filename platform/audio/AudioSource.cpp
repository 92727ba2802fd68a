/*
 * Starts and stops sounds through the AudioSystem, which owns the voices; the component keeps only
 * the id of the last voice begun by play(). That voice is the one is_playing() and time() ask
 * about, while stop() and disabling also end the one-shots.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bi {

AudioSystem& AudioSource::system() const {
    return install_audio(engine());
}

void AudioSource::play() {
    if (!clip) {
        engine().log().warning("AudioSource on '" + game_object().path() +
                               "': play without a clip");
        return;
    }
    // Ends the previous voice first, so playing again restarts the clip and does not layer it.
    system().stop(voice_);
    voice_ = system().start(*this, clip, volume, false);
}

void AudioSource::play_one_shot(const std::shared_ptr<AudioClip>& one_shot, float volume_scale) {
    if (!one_shot) {
        engine().log().warning("AudioSource on '" + game_object().path() +
                               "': a one-shot without a clip");
        return;
    }
    // The id is not kept, so one-shots may overlap each other and the main clip. A source volume
    // of 0.5 with a scale of 0.5 starts at 0.25.
    system().start(*this, one_shot, volume * volume_scale, true);
}

void AudioSource::stop() {
    system().stop_all(*this);
}

bool AudioSource::is_playing() const {
    return system().find(voice_) != nullptr;
}

double AudioSource::time() const {
    const Voice* v = system().find(voice_);
    return v ? v->position : 0;
}

void AudioSource::on_enabled() {
    if (play_on_awake && clip) play();
}

void AudioSource::on_disabled() {
    stop();
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::play_on_awake);
}

}  // namespace bi
