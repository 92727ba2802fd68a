#pragma once
// What the audio tests share: an engine with the audio room installed over a content folder of
// its own in /tmp, and a writer of small WAV files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace bi::test {

struct WavShape {
    int channels = 1;
    int sample_rate = 8000;
    size_t frames = 8000;
    uint16_t format = 1;  // PCM
    uint16_t bits = 16;
};

// A RIFF/WAVE file with a LIST chunk of odd size before the data (which readers must skip, pad
// byte included); sample i is i * 7 - 300, so negative values are in it too.
inline std::vector<uint8_t> wav_bytes(const WavShape& w) {
    std::vector<uint8_t> out;
    auto u16 = [&](uint32_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    const uint32_t data_size = uint32_t(w.frames * size_t(w.channels) * 2);
    tag("RIFF");
    u32(4 + 24 + 12 + 8 + data_size);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(w.format);
    u16(uint16_t(w.channels));
    u32(uint32_t(w.sample_rate));
    u32(uint32_t(w.sample_rate * w.channels * w.bits / 8));
    u16(uint16_t(w.channels * w.bits / 8));
    u16(w.bits);
    tag("LIST");
    u32(3);
    tag("abc");  // three bytes and the pad byte
    tag("data");
    u32(data_size);
    for (size_t i = 0; i < w.frames * size_t(w.channels); ++i)
        u16(uint16_t(int16_t(int(i) * 7 - 300)));
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    static constexpr float dt = 0.125f;  // exact in binary, so times add up exactly

    AudioTest()
        : content(make_folder()),
          engine(EngineOptions{.content_root = content, .echo_log = false}),
          audio(install_audio(engine)) {}
    ~AudioTest() override { std::filesystem::remove_all(content); }

    static std::filesystem::path make_folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "blendin-audio-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary content folder");
        return pattern;
    }

    void write(const std::string& path, std::string_view bytes) {
        std::filesystem::create_directories((content / path).parent_path());
        std::ofstream(content / path, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
    void write(const std::string& path, const std::vector<uint8_t>& bytes) {
        write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // A mono clip of `seconds` at 8 kHz, written and loaded.
    std::shared_ptr<AudioClip> clip(const std::string& path, double seconds) {
        write(path, wav_bytes({.frames = size_t(seconds * 8000)}));
        std::string why;
        auto loaded = engine.assets().load<AudioClip>(path, why);
        EXPECT_TRUE(loaded) << why;
        return loaded;
    }

    void frames(int n) { engine.run_frames(n, dt); }

    std::filesystem::path content;
    Engine engine;
    AudioSystem& audio;
};

}  // namespace bi::test
