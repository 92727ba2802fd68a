// WAV reading: the RIFF header, then chunks in any order until "data" (skipping LIST and other
// chunks, each padded to an even size); "fmt " must come first and say 16-bit PCM (plain, or
// the extensible form with a PCM sub-format), one or two channels. Every field is read byte by
// byte as little-endian, so it works whatever the machine.

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

namespace bi {

namespace {

// The low byte comes first: 0x34 0x12 reads as 0x1234. Bounds are not checked here or in the two
// helpers below, so the caller must know the bytes are there.
uint16_t u16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

uint32_t u32(std::span<const uint8_t> b, size_t at) {
    // Each byte is widened before shifting; as a plain int, a high byte of 0x80 or more would not
    // fit after the shift by 24.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

bool tag_at(std::span<const uint8_t> b, size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

constexpr uint16_t format_pcm = 1, format_extensible = 0xFFFE;
constexpr uint32_t max_sample_rate = 384000;

}  // namespace

// Stores the values as given. frames() divides by the channel count and length() by the rate, so
// neither may be zero; from_wav checks both first.
AudioClip::AudioClip(std::string name, int channels, int sample_rate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sample_rate_(sample_rate),
      samples_(std::move(samples)) {}

// `why` must be empty on entry, as the format checks take any text in it as a failure. The chunk
// loop ends by returning: a clip at the data chunk, or nullptr.
std::shared_ptr<AudioClip> AudioClip::from_wav(std::span<const uint8_t> bytes, std::string name,
                                               std::string& why) {
    if (bytes.size() < 12) {
        why = "too short for a WAV header (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    if (!tag_at(bytes, 0, "RIFF") || !tag_at(bytes, 8, "WAVE")) {
        why = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    // Zero also means that no fmt chunk has been seen, since an accepted one leaves 1 or 2 here.
    int channels = 0;
    uint32_t rate = 0;
    for (size_t at = 12;;) {
        // Eight bytes are the chunk's tag and size. This check also keeps the subtraction for
        // `available` from wrapping below zero.
        if (at + 8 > bytes.size()) {
            why = channels ? "no data chunk" : "no fmt chunk";
            why += " (the file ends at byte " + std::to_string(bytes.size()) + ")";
            return nullptr;
        }
        const uint32_t size = u32(bytes, at + 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (tag_at(bytes, at, "fmt ")) {
            if (size < 16 || available < 16) {
                why = "the fmt chunk is cut off (" +
                      std::to_string(std::min<size_t>(size, available)) + " of 16 bytes)";
                return nullptr;
            }
            uint16_t format = u16(bytes, body);
            // The extensible form keeps its real encoding in the first two bytes of the
            // sub-format, 24 bytes into the body. A chunk too short for that keeps the extensible
            // code and is refused as not PCM.
            if (format == format_extensible && size >= 40 && available >= 40)
                format = u16(bytes, body + 24);
            const int bits = u16(bytes, body + 14);
            channels = u16(bytes, body + 2);
            rate = u32(bytes, body + 4);
            if (format != format_pcm)
                why = "encoding " + std::to_string(format) + " is not PCM; only 16-bit PCM is read";
            else if (bits != 16)
                why = std::to_string(bits) + "-bit samples; only 16-bit PCM is read";
            else if (channels != 1 && channels != 2)
                why = std::to_string(channels) + " channels; only mono and stereo are read";
            else if (rate == 0 || rate > max_sample_rate)
                why = "a sample rate of " + std::to_string(rate) + " Hz";
            if (!why.empty()) return nullptr;
        } else if (tag_at(bytes, at, "data")) {
            if (!channels) {
                why = "the data chunk comes before the fmt chunk";
                return nullptr;
            }
            if (size > available) {
                why = "the data chunk is cut off (" + std::to_string(size) + " bytes announced, " +
                      std::to_string(available) + " present)";
                return nullptr;
            }
            // Rounds down to whole frames: 10 bytes of stereo make 2 frames, so 4 samples, and the
            // last 2 bytes are dropped. An empty data chunk gives a clip with no samples.
            std::vector<int16_t> samples(size / (2 * size_t(channels)) * size_t(channels));
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = int16_t(u16(bytes, body + 2 * i));
            return std::make_shared<AudioClip>(std::move(name), channels, int(rate),
                                               std::move(samples));
        }
        // The size field does not count the padding byte: a body at 44 with size 5 puts the next
        // chunk at 50.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
}

}  // namespace bi
