/*
 * Turns voice ids into mixer channels and clips into cached chunks. `open` sets up the audio
 * device before an object exists, and the destructor takes it down again. Starting a voice first
 * drops chunks whose clip is gone, then converts or reuses one and records the voice id against
 * the channel the mixer picked. Later stops and volume changes find the channel through that
 * record, and do nothing when the voice is no longer playing.
 */
#include "platform/device/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace bi {

namespace {

// The clip as the bytes of a WAV file, which the mixer converts to the device's format.
std::vector<uint8_t> wav_bytes(const AudioClip& clip) {
    // The header's sizes follow from this: 1000 samples make 2000 data bytes, a RIFF size of 2036
    // and 2044 bytes in all, as 36 counts the header after the size field.
    const uint32_t data_size = uint32_t(clip.samples().size() * sizeof(int16_t));
    const uint32_t channels = uint32_t(clip.channels());
    const uint32_t rate = uint32_t(clip.sample_rate());
    std::vector<uint8_t> out;
    out.reserve(44 + data_size);
    const auto text = [&](const char* four) { out.insert(out.end(), four, four + 4); };
    // Little-endian, as WAV is, whatever the host.
    const auto number = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    text("RIFF");
    number(36 + data_size, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);  // the format chunk's size
    number(1, 2);   // PCM
    number(channels, 2);
    number(rate, 4);
    number(rate * channels * 2, 4);  // bytes a second
    number(channels * 2, 2);         // bytes a frame
    number(16, 2);                   // bits a sample
    text("data");
    number(data_size, 4);
    for (int16_t sample : clip.samples()) number(uint16_t(sample), 2);
    return out;
}

int mixer_volume(float volume) {
    return int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerBackend::MixerBackend(Log& log) : log_(log), channel_voice_(channel_count, 0) {}

std::unique_ptr<MixerBackend> MixerBackend::open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("audio: no sound device (") + SDL_GetError() +
                    "); the game goes on silently");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.warning(std::string("audio: the sound device does not open (") + Mix_GetError() +
                    "); the game goes on silently");
        // Undoes the successful SDL_InitSubSystem, as no object exists whose destructor would. It
        // comes after the log line, which still needs the mixer's error text.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channel_count);
    return std::unique_ptr<MixerBackend>(new MixerBackend(log));
}

MixerBackend::~MixerBackend() {
    // Channels stop before their chunks are freed, and the chunks go before the device closes.
    Mix_HaltChannel(-1);
    for (auto& [_, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::chunk_for(const std::shared_ptr<const AudioClip>& clip) {
    // The key is a bare address, which a later clip may reuse, so the weak pointer must also still
    // lead to this very clip. A first request inserts an empty entry.
    Converted& c = chunks_[clip.get()];
    if (c.chunk && c.clip.lock() == clip) return c.chunk;
    if (c.chunk) Mix_FreeChunk(c.chunk);  // a new clip where a freed one was
    const std::vector<uint8_t> bytes = wav_bytes(*clip);
    c.clip = clip;
    // The final 1 makes the mixer close the stream. The chunk holds its own converted samples, so
    // `bytes` may go at the end of this call.
    c.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!c.chunk) log_.warning("audio: cannot play " + clip->name() + " (" + Mix_GetError() + ")");
    return c.chunk;
}

void MixerBackend::free_unused_chunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        // A channel may still be playing the chunk although its clip has expired, so it is halted
        // before the memory goes.
        for (int ch = 0; ch < channel_count; ++ch)
            if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

void MixerBackend::start_voice(const Voice& voice, float volume) {
    if (!voice.clip) return;
    free_unused_chunks();
    Mix_Chunk* chunk = chunk_for(voice.clip);
    if (!chunk) return;
    // Channel -1 asks for the first free one; loop count -1 repeats without end and 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 || channel >= channel_count) {
        if (!full_logged_) log_.warning("audio: every mixer channel is busy; a sound was skipped");
        full_logged_ = true;
        return;
    }
    // A channel keeps the volume of its previous voice, so each start sets it anew.
    Mix_Volume(channel, mixer_volume(volume));
    channel_voice_[size_t(channel)] = voice.id;
}

int MixerBackend::channel_of(uint64_t voice_id) const {
    // A channel counts only while it still plays the voice it was given: one that finished on its
    // own may already carry a newer voice.
    for (int ch = 0; ch < channel_count; ++ch)
        if (channel_voice_[size_t(ch)] == voice_id && Mix_Playing(ch)) return ch;
    return -1;
}

void MixerBackend::stop_voice(uint64_t voice_id) {
    const int ch = channel_of(voice_id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channel_voice_[size_t(ch)] = 0;
}

void MixerBackend::set_voice_volume(uint64_t voice_id, float volume) {
    const int ch = channel_of(voice_id);
    if (ch >= 0) Mix_Volume(ch, mixer_volume(volume));
}

int MixerBackend::playing() const {
    return Mix_Playing(-1);
}

}  // namespace bi
