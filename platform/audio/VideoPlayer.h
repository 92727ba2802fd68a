#pragma once
// A video on its object, by path under content/. Headless there is no decoder: a video plays
// from `play` until `stop` (or until the player is disabled), and each play and stop is recorded
// with the AudioSystem's requests; the window shows its first frame or a placeholder. With
// `play_on_awake` it starts each time the player becomes enabled.

#include <string>

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

class VideoPlayer : public Component {
public:
    std::string clip;
    std::string title;  // shown with the video's picture where it cannot be decoded
    bool loop = false;
    bool play_on_awake = true;

    // From the start; a video file that is not there is one error line and nothing plays.
    void play();
    void stop();
    bool is_playing() const { return playing_; }

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(TypeBuilder<VideoPlayer>& t);

private:
    bool playing_ = false;
};

}  // namespace bi
