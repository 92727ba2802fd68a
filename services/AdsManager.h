#pragma once
// The class-wide facade through which the game reaches advertising. Every call is safe before
// or without any ad: it logs at Info that the ad is not created (naming the configured ad unit)
// and answers false. The ad kinds themselves join behind this facade later.

#include <functional>

#include "services/AdType.h"

namespace Orvella {

class AdsManager {
public:
    using RewardCallback = std::function<void()>;

    AdsManager() = delete;

    // Shows the banner, or, before it exists, asks for it to show the moment it is created.
    static void ShowBanner();
    static bool ShowInterstitial();
    static bool ShowAudioLogo();
    static bool IsRewardedReady();
    // Shows a rewarded ad and runs `rewardCallback` once when the player has earned the reward;
    // false (and no reward) when no ad was shown.
    static bool ShowRewarded(const RewardCallback& rewardCallback);
};

}  // namespace Orvella
