/*
 * Plays the game's coin and spray sounds through one audio source, found at creation; without that
 * source every play or stop call does nothing.
 */
#include "game/economy/AudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

void AudioManager::on_created() {
    Instance = this;
    audioSource = game_object().get_component<bi::AudioSource>();
}

void AudioManager::PlayCoinSFX() {
    // Played as a one-shot, so the source's own clip, the spray, is not replaced by the coin clip.
    if (audioSource && coinSFX) audioSource->play_one_shot(coinSFX);
}

void AudioManager::PlaySprayAudio() {
    if (audioSource) audioSource->play();
}

void AudioManager::StopSprayAudio() {
    if (audioSource) audioSource->stop();
}

void AudioManager::reflect(bi::TypeBuilder<AudioManager>& t) {
    t.field("spraySFX", &AudioManager::spraySFX);
    t.field("coinSFX", &AudioManager::coinSFX);
    t.method("PlayCoinSFX", &AudioManager::PlayCoinSFX);
    t.method("PlaySprayAudio", &AudioManager::PlaySprayAudio);
    t.method("StopSprayAudio", &AudioManager::StopSprayAudio);
}
