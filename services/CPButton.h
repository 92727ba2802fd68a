#pragma once
// A cross-promotion button: it plays the video of another of our games, drawn at random by
// weight from the list, and opens that game's store page when tapped. Entries that point at
// this game, or lack an Android store page or a video, are dropped when it is created; with none
// left the button removes itself. A new video is drawn each time it is enabled and each time the
// application regains focus; the video stops when it is disabled or the focus is lost.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "services/CPVideoList.h"

namespace bi {
class Button;
class VideoPlayer;
template <class T>
class TypeBuilder;
}  // namespace bi

namespace Orvella {

class CPButton : public bi::Component {
public:
    bi::Ref<bi::VideoPlayer> _vp;
    std::optional<CPVideoList> _videoList;  // loaded from the resources when the scene sets none
    int _mediaIndex = 0;

    void StopPlayback();

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_application_focus(bool focused) override;
    void on_destroyed() override;

    static void reflect(bi::TypeBuilder<CPButton>& t);

private:
    void LinkToStore();
    void ShuffleVideo();
    void filter_and_sort();

    bi::Ref<bi::Button> button_;  // the button whose click opens the store page
    bi::Random random_;           // its own draws, so the game's random numbers stay as they were
};

}  // namespace Orvella
