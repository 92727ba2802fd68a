#pragma once
// Where the audio-logo ad puts its logo: at a screen anchor with an offset and a size (in the
// service's points), or, unless `useScreenPositioning` holds, over an interface rectangle that
// an AudioLogoAnchor links it to.

#include "platform/external/AudioLogoService.h"

namespace Orvella {

struct AudioLogoPosition {
    struct Offset {
        int x = 0;
        int y = 0;
    };

    bool useScreenPositioning = false;
    bi::LogoAnchor audioLogoAnchor = bi::LogoAnchor::top_left;
    Offset audioLogoOffset{0, 150};
    int audioLogoSize = 64;
};

}  // namespace Orvella
