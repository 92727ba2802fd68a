// Audio sources over stepped time, what reaches a device, vibration and the video player.

#include <gmock/gmock.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/audio/VideoPlayer.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/audio/AudioTest.h"

namespace bi::test {
namespace {

using ::testing::ElementsAre;
using Kind = AudioRequest::Kind;

// Drives sources, haptics and video through an engine stepped 0.125 s at a time, then compares the
// state they report with the requests, voices and device calls left behind. A source's play and
// stop go into the `audio.requests()` log, while `audio.voices()` holds just what sounds at that
// moment, so a clip that runs out leaves the voices without adding a request. Time moves only
// through `frames`, which makes every expected position a count of steps times 0.125. Components
// need their fields set inside a `Scene::Build`, because closing the build is what runs their
// enable hooks.
class AudioSources : public AudioTest {
protected:
    // The build closes as the function returns, so the source wakes with its clip and loop flag in
    // place and `play_on_awake` already off; a voice starts only when the test calls `play`. The
    // scene owns the component, so the reference outlives the build.
    AudioSource& make_source(std::shared_ptr<AudioClip> with, bool loop = false) {
        Scene::Build build(engine.scene());  // fields first, then the enable
        AudioSource& source = engine.scene().create("Speaker").add_component<AudioSource>();
        source.clip = std::move(with);
        source.loop = loop;
        source.play_on_awake = false;
        return source;
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const AudioRequest& r : audio.requests()) out.push_back(r.kind);
        return out;
    }
};

// Seven frames give 7 * 0.125 = 0.875 s, just short of the 1 s clip, and the eighth reaches its
// end.
TEST_F(AudioSources, PlaysForTheClipsLengthInRealTime) {
    AudioSource& source = make_source(clip("sounds/one.wav", 1.0));
    EXPECT_FALSE(source.is_playing());
    source.play();
    engine.time().set_time_scale(0);  // sound goes on while the game stands still
    frames(7);
    EXPECT_TRUE(source.is_playing());
    EXPECT_DOUBLE_EQ(source.time(), 0.875);
    frames(1);
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(audio.voices().empty());

    source.play();
    frames(2);
    source.stop();
    EXPECT_FALSE(source.is_playing());
    // The first play ended by itself and left no stop here; the single stop comes from the
    // explicit call.
    EXPECT_THAT(kinds(), ElementsAre(Kind::play, Kind::play, Kind::stop));
    EXPECT_EQ(audio.requests()[1].clip, "sounds/one.wav");
    EXPECT_EQ(audio.requests()[1].object, "Speaker");
    // The second play followed eight frames, so its stamp is 8 * 0.125 = 1.0 even though the time
    // scale was 0: requests are stamped in unscaled time.
    EXPECT_DOUBLE_EQ(audio.requests()[1].at, 1.0);
}

TEST_F(AudioSources, LoopingClipKeepsPlayingAndWraps) {
    AudioSource& source = make_source(clip("sounds/one.wav", 1.0), true);
    source.play();
    frames(26);  // 3.25 s
    EXPECT_TRUE(source.is_playing());
    // 26 * 0.125 = 3.25 s is three whole passes of the 1 s clip plus 0.25 s into the fourth.
    EXPECT_DOUBLE_EQ(source.time(), 0.25);
    source.loop = false;  // reaches the playing clip, which now ends at its end
    // Six frames add 0.75 s to the 0.25 s already played, which lands exactly on the clip's end.
    frames(6);
    EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSources, OneShotPlaysAlongsideWithoutStoppingTheClip) {
    AudioSource& source = make_source(clip("sounds/music.wav", 1.0), true);
    source.volume = 0.8f;
    source.play();
    frames(1);
    source.play_one_shot(clip("sounds/coin.wav", 0.25), 0.5f);
    ASSERT_EQ(audio.voices().size(), 2u);
    EXPECT_TRUE(audio.voices()[1].one_shot);
    // The scale passed to the call multiplies the source's own volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(audio.voices()[1].volume, 0.4f);
    EXPECT_FALSE(audio.voices()[1].loop);
    // Two frames use up the 0.25 s coin. The music has had three by then, hence 0.375 s below.
    frames(2);
    EXPECT_EQ(audio.voices().size(), 1u);
    EXPECT_TRUE(source.is_playing());
    EXPECT_DOUBLE_EQ(source.time(), 0.375);

    source.play_one_shot(clip("sounds/coin.wav", 0.25));
    source.stop();  // both
    EXPECT_TRUE(audio.voices().empty());
    // Stopping two voices is logged as one stop, since the request belongs to the source and not
    // to each voice.
    EXPECT_THAT(kinds(), ElementsAre(Kind::play, Kind::one_shot, Kind::one_shot, Kind::stop));
}

TEST_F(AudioSources, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    // Called for the file it writes, since the scene below names this path; the returned clip is
    // not needed.
    clip("sounds/one.wav", 1.0);
    write("scene.json", R"({ "objects": [
        { "name": "Music", "components": [ { "type": "AudioSource", "clip": "sounds/one.wav", "volume": 0.5,
                                             "pitch": 2, "loop": true, "playOnAwake": true } ] },
        { "name": "Quiet", "components": [ { "type": "AudioSource", "clip": "sounds/one.wav", "playOnAwake": false } ] } ] })");
    std::string why;
    ASSERT_TRUE(SceneLoader::load(engine, "scene.json", why)) << why;
    AudioSource* music = engine.scene().find("Music")->get_component<AudioSource>();
    EXPECT_TRUE(music->is_playing());
    EXPECT_FALSE(engine.scene().find("Quiet")->get_component<AudioSource>()->is_playing());
    frames(1);
    EXPECT_DOUBLE_EQ(music->time(), 0.25) << "pitch 2 plays twice as fast";

    // With `playOnAwake` set, each enable starts the clip, not just the first one, so switching
    // the component off and on brings the music back without a call to `play`.
    music->set_enabled(false);
    EXPECT_FALSE(music->is_playing());
    music->set_enabled(true);
    EXPECT_TRUE(music->is_playing());
}

TEST_F(AudioSources, PlayWithoutAClipIsOneWarning) {
    // `play_on_awake` is off in `make_source`, so the one warning counted below can come only from
    // the explicit `play`.
    AudioSource& source = make_source(nullptr);
    source.play();
    EXPECT_FALSE(source.is_playing());
    EXPECT_EQ(engine.log().count(LogLevel::warning), 1u);
    EXPECT_TRUE(engine.log().contains("AudioSource on 'Speaker': play without a clip"));
}

// What a device would hear, as calls.
struct RecordingBackend : AudioBackend {
    std::vector<std::string> calls;
    void start_voice(const Voice& v, float volume) override {
        calls.push_back("start " + std::to_string(v.id) + " " + std::to_string(volume));
    }
    void stop_voice(uint64_t id) override { calls.push_back("stop " + std::to_string(id)); }
    void set_voice_volume(uint64_t id, float volume) override {
        calls.push_back("volume " + std::to_string(id) + " " + std::to_string(volume));
    }
};

TEST_F(AudioSources, DeviceHearsVoicesWithMasterVolumeAndMute) {
    AudioSource& source = make_source(clip("sounds/one.wav", 1.0));
    source.volume = 0.5f;
    source.play();
    auto owned = std::make_unique<RecordingBackend>();
    // Taken before the move, because `owned` is empty afterwards; the audio system then keeps the
    // backend alive.
    RecordingBackend& device = *owned;
    audio.set_backend(std::move(owned));  // the voice already playing starts on it
    audio.set_master_volume(0.5f);
    audio.set_muted(true);
    audio.set_muted(false);
    // Full source volume times the master volume of 0.5 gives the last level, 0.500000. Unmuting
    // before it brought back 0.5 * 0.5 = 0.25, so muting does not overwrite the master volume.
    source.volume = 1;
    frames(1);
    // One frame plus seven make the clip's full second, and here the device does get a stop for a
    // voice that ended by itself.
    frames(7);
    EXPECT_THAT(device.calls,
                ElementsAre("start 1 0.500000", "volume 1 0.250000", "volume 1 0.000000",
                            "volume 1 0.250000", "volume 1 0.500000", "stop 1"));
}

TEST_F(AudioSources, VibrationIsRecordedAndForwarded) {
    Haptics& haptics = *engine.system<Haptics>();
    std::vector<int> device;
    // The callback holds a reference to the local vector, so nothing may vibrate after this body
    // ends.
    haptics.set_device([&](int ms) { device.push_back(ms); });
    haptics.vibrate(50);
    // A zero duration is dropped before both the record and the device, which leaves two requests
    // out of three calls.
    haptics.vibrate(0);
    haptics.vibrate(200);
    EXPECT_EQ(haptics.request_count(), 2u);
    EXPECT_THAT(haptics.durations(), ElementsAre(50, 200));
    EXPECT_THAT(device, ElementsAre(50, 200));
}

TEST_F(AudioSources, VideoPlayerRecordsPlayAndStop) {
    // Playing needs the file to exist but not to be a real video, so a line of text is enough.
    write("videos/tutorial.mp4", std::string_view("not decoded headless"));
    VideoPlayer* player = nullptr;
    {
        Scene::Build build(engine.scene());
        player = &engine.scene().create("Panel").add_component<VideoPlayer>();
        player->clip = "videos/tutorial.mp4";
        player->loop = true;
    }
    EXPECT_TRUE(player->is_playing()) << "plays on awake";
    frames(4);
    // Deactivating the object stops the player and logs the stop at 4 * 0.125 = 0.5 s.
    player->game_object().set_active(false);
    EXPECT_FALSE(player->is_playing());
    ASSERT_EQ(audio.requests().size(), 2u);
    EXPECT_EQ(audio.requests()[0].kind, Kind::play_video);
    EXPECT_EQ(audio.requests()[0].clip, "videos/tutorial.mp4");
    EXPECT_TRUE(audio.requests()[0].loop);
    EXPECT_EQ(audio.requests()[1].kind, Kind::stop_video);
    EXPECT_DOUBLE_EQ(audio.requests()[1].at, 0.5);

    player->clip = "videos/missing.mp4";
    // The object is still inactive here, yet the missing asset is reported as an error and the
    // player stays stopped.
    player->play();
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(engine.log().count(LogLevel::error), 1u);
    EXPECT_TRUE(engine.log().contains(
        "VideoPlayer on 'Panel': cannot play: asset \"videos/missing.mp4\" not found"));
}

}  // namespace
}  // namespace bi::test
