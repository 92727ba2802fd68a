// The sound device through SDL2_mixer (SDL's dummy driver under test), vibration without a
// rumble device, and the command line of blendin.

#include <cstdlib>

#include "app/blendin/BlendinOptions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/device/DeviceHaptics.h"
#include "platform/device/MixerBackend.h"
#include "tests/device/DeviceFixture.h"

namespace bi::test {
namespace {

// Checks playback by the number of voices the mixer backend reports, and missing devices by the
// lines left in the engine's log. The Sound tests hand an opened backend to the engine's
// AudioSystem, then drive an AudioSource with a generated clip. The option tests use no engine:
// they pass argument lists to parse_blendin_options and look at the result and the reason it
// gives.
std::shared_ptr<AudioClip> tone(double seconds) {
    const int rate = 22050;
    std::vector<int16_t> samples(size_t(seconds * rate));
    // The sign flips every 25 samples, so a period is 50 samples: a square wave of 22050 / 50 =
    // 441 Hz.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i / 25) % 2 ? 8000 : -8000);
    return std::make_shared<AudioClip>("sounds/tone.wav", 1, rate, std::move(samples));
}

class Sound : public DeviceTest {
protected:
    // The raw pointer is taken before the move, because the AudioSystem owns the backend
    // afterwards. When opening fails the result is null and the system's backend is left as it
    // was.
    MixerBackend* open_mixer() {
        auto backend = MixerBackend::open(engine.log());
        MixerBackend* raw = backend.get();
        if (backend) engine.system<AudioSystem>()->set_backend(std::move(backend));
        return raw;
    }
};

TEST_F(Sound, LoopingSourcesAndOneShotsPlayOnTheMixerUntilStopped) {
    MixerBackend* mixer = open_mixer();
    ASSERT_TRUE(mixer) << "SDL's dummy driver opens";
    AudioSource& source = engine.scene().create("Music").add_component<AudioSource>();
    source.clip = tone(0.5);
    source.loop = true;
    source.play();
    source.play_one_shot(tone(2));
    EXPECT_EQ(mixer->playing(), 2);
    // One second is also short of the 2 s one-shot, so both voices still count.
    engine.run_for(1, 1.f / 60);  // past the looping clip's length
    EXPECT_EQ(mixer->playing(), 2);
    source.stop();
    // Stopping the source ends its one-shot as well as the loop.
    EXPECT_EQ(mixer->playing(), 0);
    source.loop = false;
    source.play();
    source.play();  // restarting ends the first voice
    EXPECT_EQ(mixer->playing(), 1);
}

TEST_F(Sound, NoSoundDeviceIsOneLineAndSilence) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine.log().clear();
    EXPECT_EQ(open_mixer(), nullptr);
    // The variable belongs to the whole process, so later tests would fail to open a device if it
    // were not put back. One that was unset is removed again, not left empty.
    if (before)
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(engine.log().lines().size(), 1u);
    EXPECT_TRUE(engine.log().contains("goes on silently"));
    AudioSource& source = engine.scene().create("Music").add_component<AudioSource>();
    source.clip = tone(0.5);
    source.play();
    EXPECT_TRUE(source.is_playing()) << "the game's own record goes on";
}

TEST_F(Sound, VibrationWithoutARumbleDeviceLogsOnce) {
    DeviceHaptics device(engine.log());
    if (device.available()) GTEST_SKIP() << "this machine has a rumble device";
    Haptics& haptics = *engine.system<Haptics>();
    device.attach(haptics);
    // Drops whatever attaching logged, so the count below covers only the two vibrations.
    engine.log().clear();
    haptics.vibrate(40);
    haptics.vibrate(40);
    EXPECT_EQ(haptics.request_count(), 2u);
    EXPECT_EQ(engine.log().lines().size(), 1u);
}

TEST(BlendinOptions, ReadsEveryOption) {
    std::string why;
    const auto o = parse_blendin_options(
        {"--data-dir", "/tmp/d", "--seed", "7", "--window", "720x1280", "--screenshot", "s.png",
         "--after", "1.5", "--frames", "3", "--dev-keys"},
        why);
    ASSERT_TRUE(o) << why;
    EXPECT_EQ(o->data_dir, "/tmp/d");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->window, glm::ivec2(720, 1280));
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_DOUBLE_EQ(o->after, 1.5);
    EXPECT_EQ(o->frames, 3);
    EXPECT_TRUE(o->dev_keys);
    const auto defaults = parse_blendin_options({}, why);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->window, glm::ivec2(540, 960));
    EXPECT_FALSE(defaults->dev_keys);
    EXPECT_TRUE(defaults->script.empty());
    // With a script, --screenshot stands without --after; the two together are refused in the next
    // test.
    const auto scripted =
        parse_blendin_options({"--script", "play.sim", "--screenshot", "end.png"}, why);
    ASSERT_TRUE(scripted) << why;
    EXPECT_EQ(scripted->script, "play.sim");
    EXPECT_EQ(scripted->screenshot, "end.png");
}

TEST(BlendinOptions, RefusesBadOnesSayingWhy) {
    // The bad --after values come with a --screenshot, since --after alone is already refused.
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "540"},
        {"--window", "0x960"},
        {"--window", "540x960x2"},
        {"--seed", "-1"},
        {"--frames", "0"},
        {"--frames"},
        {"--after", "2"},
        {"--after", "-1", "--screenshot", "a"},
        {"--fullscreen"},
        {"scene.json"},
        {"--script"},
        {"--script", "a.sim", "--screenshot", "s.png", "--after", "1"},
        {"--after", "inf", "--screenshot", "a"},
        {"--after", "1e12", "--screenshot", "a"},
    };
    for (const auto& args : bad) {
        // Fresh for each case, so an earlier reason cannot pass for this one's.
        std::string why;
        EXPECT_FALSE(parse_blendin_options(args, why)) << args[0];
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace bi::test
