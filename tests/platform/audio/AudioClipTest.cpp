// WAV files through the asset cache: what good ones hold and what bad ones report.

#include <gmock/gmock.h>

#include "tests/platform/audio/AudioTest.h"

namespace bi::test {
namespace {

using ::testing::StartsWith;

using WavFiles = AudioTest;

// Writes WAV files built by wav_bytes into the content folder and loads them as AudioClip through
// the asset cache. Good files must keep their format, length and samples; bad ones must fail with
// the file name and an exact reason. The bad ones are made by cutting or altering a good file, or
// by asking wav_bytes for a format the reader refuses.
TEST_F(WavFiles, MonoAndStereoPcmKeepTheirSamples) {
    const WavShape shapes[] = {{.channels = 1, .sample_rate = 8000, .frames = 4000},
                               {.channels = 2, .sample_rate = 44100, .frames = 441}};
    for (const WavShape& shape : shapes) {
        SCOPED_TRACE(shape.channels);
        // Each shape has a path of its own, so the second load cannot be answered with the first
        // clip.
        const std::string path = "sounds/" + std::to_string(shape.channels) + ".wav";
        write(path, wav_bytes(shape));
        std::string why;
        auto clip = engine.assets().load<AudioClip>(path, why);
        ASSERT_TRUE(clip) << why;
        EXPECT_EQ(clip->name(), path);
        EXPECT_EQ(clip->channels(), shape.channels);
        EXPECT_EQ(clip->sample_rate(), shape.sample_rate);
        EXPECT_EQ(clip->frames(), shape.frames);
        // 4000 / 8000 = 0.5 s and 441 / 44100 = 0.01 s: length counts frames, not samples, so
        // stereo does not double it.
        EXPECT_DOUBLE_EQ(clip->length(), double(shape.frames) / shape.sample_rate);
        ASSERT_EQ(clip->samples().size(), shape.frames * size_t(shape.channels));
        EXPECT_EQ(clip->samples()[0], -300);
        EXPECT_EQ(clip->samples()[100], 400);
    }
}

TEST_F(WavFiles, BadFileGivesTheFileAndTheReason) {
    const std::vector<uint8_t> good = wav_bytes({});
    // Gives the first n bytes of the good file; n must not exceed its size.
    auto first = [&](size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n));
    };
    std::vector<uint8_t> not_riff = good;
    not_riff[0] = 'X';
    // A 12-byte RIFF header, then the fmt chunk with 8 bytes of header and 16 of body: the file
    // ends at 36, right before the data chunk. By the same count, 20 bytes leave 0 of the 16 and
    // 30 leave 10.
    const std::vector<uint8_t> no_data = first(12 + 24);
    const struct {
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {first(8), "too short for a WAV header (8 bytes)"},
        {first(20), "the fmt chunk is cut off (0 of 16 bytes)"},
        {first(30), "the fmt chunk is cut off (10 of 16 bytes)"},
        {not_riff, "not a WAV file (no RIFF/WAVE header)"},
        {wav_bytes({.format = 3}), "encoding 3 is not PCM; only 16-bit PCM is read"},
        {wav_bytes({.bits = 8}), "8-bit samples; only 16-bit PCM is read"},
        {wav_bytes({.channels = 6}), "6 channels; only mono and stereo are read"},
        {first(good.size() - 10),
         "the data chunk is cut off (16000 bytes announced, 15990 present)"},
        {no_data, "no data chunk (the file ends at byte 36)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // The path is the same for each row, so a failed load must not be cached, or later rows
        // would get the first reason.
        write("sounds/bad.wav", c.bytes);
        std::string why;
        EXPECT_FALSE(engine.assets().load<AudioClip>("sounds/bad.wav", why));
        EXPECT_EQ(why, std::string("sounds/bad.wav: ") + c.reason);
    }
}

}  // namespace
}  // namespace bi::test
