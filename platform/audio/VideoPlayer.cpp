/*
 * Turns play and stop into a flag plus a logged request, checking that the file exists before
 * anything counts as playing. Requests go through `install_audio`, which adds the AudioSystem if
 * it is not there yet.
 */
#include "platform/audio/VideoPlayer.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bi {

void VideoPlayer::play() {
    std::filesystem::path file;
    std::string why;
    if (!engine().assets().resolve(clip, file, why)) {
        engine().log().error("VideoPlayer on '" + game_object().path() + "': cannot play: " + why);
        return;
    }
    playing_ = true;
    install_audio(engine()).record({AudioRequest::Kind::play_video, clip, game_object().path(), 1,
                                    loop, engine().time().realtime_since_startup()});
}

void VideoPlayer::stop() {
    // `on_disabled` calls this whatever the state, and a video that was not playing must leave no
    // stop request.
    if (!playing_) return;
    playing_ = false;
    install_audio(engine()).record({AudioRequest::Kind::stop_video, clip, game_object().path(), 1,
                                    loop, engine().time().realtime_since_startup()});
}

void VideoPlayer::on_enabled() {
    // An empty clip is passed over quietly here, while a direct `play` would log an error.
    if (play_on_awake && !clip.empty()) play();
}

void VideoPlayer::on_disabled() {
    stop();
}

void VideoPlayer::reflect(TypeBuilder<VideoPlayer>& t) {
    t.field("clip", &VideoPlayer::clip);
    t.field("title", &VideoPlayer::title);
    t.field("loop", &VideoPlayer::loop);
    t.field("playOnAwake", &VideoPlayer::play_on_awake);
}

}  // namespace bi
