#pragma once
// What the window draws over the world, in order, bottom first: each screen-space canvas by sort
// order (the game's screens, then the stand-ins' banner, dialogs and fullscreen ads), and within
// a canvas its elements in hierarchy order with each playing video spliced in where its object
// stands. A video is part of the interface it sits in: a window later in the same canvas covers
// it, and so does every canvas above. Headless: the window draws this list, tests read it.

#include <string>
#include <vector>

#include "platform/ui/Canvas.h"

namespace bi {

class Engine;
class VideoPlayer;

struct ScreenDrawEntry {
    UiDrawItem ui;                       // an interface element, when `video` is null
    const VideoPlayer* video = nullptr;  // or a playing video in `ui.rect`, shown within `ui.clip`
};

struct ScreenDrawList {
    std::vector<ScreenDrawEntry> entries;
    // Playing videos with no place on a screen canvas (no interface rect): the window names them
    // in a corner, over the list.
    std::vector<const VideoPlayer*> unplaced;
};

// `playing_videos` are the paths of the objects whose videos the window was told to play.
ScreenDrawList screen_draw_list(Engine& engine, const std::vector<std::string>& playing_videos);

}  // namespace bi
