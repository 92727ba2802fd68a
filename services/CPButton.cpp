/*
 * Plays a randomly drawn promotional video on a button and opens the store page of the video on
 * show when the button is clicked. Creation loads the list, strips unusable entries and hooks up
 * the click. Enabling the button or regaining focus draws a new entry; disabling it or losing
 * focus stops playback. _mediaIndex ties the two halves together: the draw sets it, and the click
 * reads it.
 */
#include "services/CPButton.h"

#include <algorithm>

#include "platform/audio/VideoPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/external/ExternalUrl.h"
#include "platform/ui/Button.h"
#include "services/VantrelLogger.h"

namespace Orvella {

namespace {
// Mixed into the engine's seed so that these draws do not repeat a sequence seeded with the bare
// value; the same engine seed still gives the same draws.
constexpr uint64_t draw_seed_salt = 0xc0ffee5eedull;
}  // namespace

void CPButton::on_created() {
    random_.seed(engine().seed() ^ draw_seed_salt);
    if (!_videoList) {
        std::string why;
        _videoList = CPVideoList::Load(engine().assets(), CPVideoList::resource_path, why);
        if (!_videoList) VantrelLogger::Error(why);
    }
    if (!_vp) _vp = game_object().get_component<bi::VideoPlayer>();
    if (_videoList) filter_and_sort();
    // Checked after filtering, since a list that loaded well may have lost all its entries. The
    // whole object goes, not just this component.
    if (!_videoList || _videoList->count() == 0) {
        VantrelLogger::Error("No CP video and url found!");
        scene().destroy(game_object());
        return;
    }
    button_ = game_object().get_component_in_children<bi::Button>(true);
    if (button_) button_->on_click.add(this, &CPButton::LinkToStore);
}

void CPButton::on_destroyed() {
    if (button_) button_->on_click.remove(this, &CPButton::LinkToStore);
}

void CPButton::filter_and_sort() {
    std::vector<VideoAndUrl>& list = _videoList->list;
    const std::string& thisGame = engine().app().identifier();
    // Walks from the back, so that erasing an entry shifts only those already checked.
    for (size_t i = list.size(); i-- > 0;) {
        const VideoAndUrl& entry = list[i];
        if (entry.bundleID() == thisGame) {
            VantrelLogger::Warn("Removing " + entry.name + " because it is targeting this game");
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else if (entry.androidUrl.empty() || entry.videoClip.empty()) {
            VantrelLogger::Warn("Removing " + entry.name +
                                " because it does not contain store url or video");
            list.erase(list.begin() + std::ptrdiff_t(i));
        }
    }
    // Heavier entries first; entries of equal weight keep their order.
    std::stable_sort(list.begin(), list.end(), [](const VideoAndUrl& a, const VideoAndUrl& b) {
        return a.weight > b.weight;
    });
}

// Draws an entry with a chance in proportion to its weight, by walking the list and subtracting
// weights from r. With weights 5, 3 and 2 and r = 6, the first entry leaves 1, and 1 < 3 picks the
// second.
void CPButton::ShuffleVideo() {
    if (!_videoList || _videoList->count() == 0) return;
    float total = 0;
    for (const VideoAndUrl& entry : _videoList->list) total += entry.weight;
    float r = random_.range(0.f, total);
    for (size_t i = 0; i < _videoList->count(); ++i) {
        const float weight = (*_videoList)[i].weight;
        if (r < weight) {
            _mediaIndex = int(i);
            break;
        }
        r -= weight;
    }
    // When no entry takes the draw, as with weights that are all zero, the previous index stays;
    // the clamp keeps it inside the list.
    _mediaIndex = std::clamp(_mediaIndex, 0, int(_videoList->count()) - 1);
    if (bi::VideoPlayer* player = _vp.get()) {
        player->clip = (*_videoList)[size_t(_mediaIndex)].videoClip;
        player->title = (*_videoList)[size_t(_mediaIndex)].name;
        player->play();
    }
}

void CPButton::StopPlayback() {
    if (bi::VideoPlayer* player = _vp.get()) player->stop();
}

void CPButton::LinkToStore() {
    // The index is checked here as well, because a click does not depend on a draw having been
    // made.
    if (!_videoList || _mediaIndex < 0 || size_t(_mediaIndex) >= _videoList->count()) return;
    bi::open_external_url(engine(), (*_videoList)[size_t(_mediaIndex)].androidUrl);
}

void CPButton::on_enabled() {
    ShuffleVideo();
}
void CPButton::on_disabled() {
    StopPlayback();
}

void CPButton::on_application_focus(bool focused) {
    // Focus changes reach the whole application; without this check, regaining focus would start a
    // video on a disabled button.
    if (!is_active_and_enabled()) return;
    if (focused)
        ShuffleVideo();
    else
        StopPlayback();
}

void CPButton::reflect(bi::TypeBuilder<CPButton>& t) {
    t.field("_vp", &CPButton::_vp);
    t.field("_mediaIndex", &CPButton::_mediaIndex);
    t.method("StopPlayback", &CPButton::StopPlayback);
}

}  // namespace Orvella
