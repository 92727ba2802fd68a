#pragma once
// Sets a 5-second skip offset on the fullscreen ads of the ad network whose HTML and video
// interstitials reach us through the mediation service, through the Android bridge. Run once at
// start-up, before the first scene loads; whatever goes wrong is written to the engine's log and
// start-up goes on.

namespace Orvella {

class SkipOffsetWorkaround {
public:
    static constexpr int INTERSTITIAL_SKIP_OFFSET = 5;  // seconds

    static void SetOffset();
};

}  // namespace Orvella
