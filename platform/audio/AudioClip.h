#pragma once
// A sound held in memory: 16-bit PCM samples, mono or stereo, interleaved, as read from a WAV
// file under content/ (loaded once through the AssetCache and shared).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bi {

class AudioClip {
public:
    AudioClip(std::string name, int channels, int sample_rate, std::vector<int16_t> samples);

    // The RIFF/WAVE bytes of a 16-bit PCM file; nullptr with the reason in `why` for anything
    // else (another encoding, a cut-off header or data chunk, more than two channels).
    static std::shared_ptr<AudioClip> from_wav(std::span<const uint8_t> bytes, std::string name,
                                               std::string& why);

    const std::string& name() const { return name_; }  // its path under content/
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t frames() const { return samples_.size() / size_t(channels_); }
    double length() const { return double(frames()) / sample_rate_; }  // seconds

private:
    std::string name_;
    int channels_;
    int sample_rate_;
    std::vector<int16_t> samples_;
};

}  // namespace bi
