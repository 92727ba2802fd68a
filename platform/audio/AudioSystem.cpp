/*
 * Holds the list of playing voices, which is kept the same with or without a device: the backend
 * is only told of starts, stops and volume changes, while positions advance by the engine's clock.
 * `start` appends a voice, `on_input` moves the voices on each frame, and every removal goes
 * through `end` so that the device hears of it. Voices are named by id because the vector shifts
 * its elements as it grows and shrinks, which makes indices and pointers short-lived.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/audio/VideoPlayer.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"

namespace bi {

uint64_t AudioSystem::start(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                            float volume, bool one_shot) {
    Voice v;
    // Ids count up from 1 and are not reused, so the 0 an AudioSource begins with matches no
    // voice.
    v.id = next_id_++;
    v.clip = std::move(clip);
    v.source = Ref<AudioSource>(&source);
    v.volume = volume;
    v.pitch = source.pitch;
    v.loop = !one_shot && source.loop;
    v.one_shot = one_shot;
    v.start_time = source.engine().time().realtime_since_startup();
    // Reads the clip's name and the start time out of `v`, so it has to come before the move
    // below. The clip must not be null.
    record({one_shot ? AudioRequest::Kind::one_shot : AudioRequest::Kind::play, v.clip->name(),
            source.game_object().path(), volume, v.loop, v.start_time});
    voices_.push_back(std::move(v));
    if (backend_) backend_->start_voice(voices_.back(), heard_volume(voices_.back()));
    return voices_.back().id;
}

void AudioSystem::stop(uint64_t voice_id) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.id == voice_id; });
    if (it != voices_.end()) end(size_t(it - voices_.begin()));
}

bool AudioSystem::stop_all(const AudioSource& source) {
    bool stopped = false;
    // Runs backwards because `end` erases: only voices already visited change their index.
    for (size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == &source) {
            end(i);
            stopped = true;
        }
    if (stopped)
        record({AudioRequest::Kind::stop,
                {},
                source.game_object().path(),
                0,
                false,
                source.engine().time().realtime_since_startup()});
    return stopped;
}

const Voice* AudioSystem::find(uint64_t voice_id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.id == voice_id; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioSystem::set_master_volume(float volume) {
    // Out-of-range values are pulled in, so 1.5 is stored as 1.
    master_volume_ = std::clamp(volume, 0.f, 1.f);
    volumes_changed();
}

void AudioSystem::set_muted(bool muted) {
    muted_ = muted;
    volumes_changed();
}

void AudioSystem::set_backend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (backend_)
        for (const Voice& v : voices_) backend_->start_voice(v, heard_volume(v));
}

void AudioSystem::record(AudioRequest request) {
    requests_.push_back(std::move(request));
    // Drops the oldest request once the limit is passed: the 1025th pushes out the first.
    if (requests_.size() > kept_requests) requests_.pop_front();
}

void AudioSystem::on_input(Engine& engine) {
    const double dt = engine.time().unscaled_delta();
    // `i` advances only for a voice that stays; after `end(i)` the next voice sits at the same
    // index.
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        const AudioSource* source = v.source.get();
        if (!source) {
            end(i);
            continue;
        }
        // The clip follows its source's settings while it plays; a one-shot keeps its own.
        if (!v.one_shot) {
            v.pitch = source->pitch;
            v.loop = source->loop;
            if (v.volume != source->volume) {
                v.volume = source->volume;
                if (backend_) backend_->set_voice_volume(v.id, heard_volume(v));
            }
        }
        // A negative pitch counts as 0, so the voice holds its position instead of running
        // backwards.
        v.position += dt * std::max(v.pitch, 0.f);
        const double length = v.clip->length();
        if (v.position >= length) {
            // A clip without length ends even when looping, since `fmod` by zero below would give
            // NaN.
            if (!v.loop || length <= 0) {
                end(i);
                continue;
            }
            // Keeps the overshoot so the loop stays in time, even over several lengths: 5.5 s into
            // a 2 s clip goes on at 1.5 s.
            v.position = std::fmod(v.position, length);
        }
        ++i;
    }
}

float AudioSystem::heard_volume(const Voice& v) const {
    // The voice's own volume is clamped before the master applies: 1.5 under a master of 0.5 is
    // heard at 0.5, not 0.75.
    return muted_ ? 0.f : std::clamp(v.volume, 0.f, 1.f) * master_volume_;
}

void AudioSystem::volumes_changed() {
    if (backend_)
        for (const Voice& v : voices_) backend_->set_voice_volume(v.id, heard_volume(v));
}

void AudioSystem::end(size_t index) {
    // The device is told first, while the voice's id can still be read from the list.
    if (backend_) backend_->stop_voice(voices_[index].id);
    voices_.erase(voices_.begin() + std::ptrdiff_t(index));
}

AudioSystem& install_audio(Engine& engine) {
    if (AudioSystem* existing = engine.system<AudioSystem>()) return *existing;
    engine.registry().add<AudioSource>("AudioSource");
    engine.registry().add<VideoPlayer>("VideoPlayer");
    engine.assets().set_loader<AudioClip>(
        [root = engine.assets().content_root()](const std::filesystem::path& file,
                                                std::string& why) -> std::shared_ptr<AudioClip> {
            std::string name = file.lexically_relative(root).generic_string();
            std::string bytes;
            if (!AssetCache::read_file(file, bytes)) {
                why = name + ": cannot be read";
                return nullptr;
            }
            auto clip = AudioClip::from_wav(
                {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, name, why);
            if (!clip) why = name + ": " + why;
            return clip;
        });
    // The loader reads only its own file: a scene's clips load beside its other files.
    engine.assets().preload_files<AudioClip>("", ".wav");
    // Haptics may have been added on its own before, so it is checked separately from the
    // AudioSystem.
    if (!engine.system<Haptics>()) engine.add_system<Haptics>();
    return engine.add_system<AudioSystem>();
}

}  // namespace bi
