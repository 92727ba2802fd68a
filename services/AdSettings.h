#pragma once
// The ad part of the package's settings: per-application ad unit identifiers (never built into
// the code) and whether the banner shows the moment it is created.

#include <string>

namespace Orvella {

struct AdSettings {
    bool showBannerOnLoad = true;
    std::string AOS_IS_AdUnitID;  // interstitial
    std::string AOS_RV_AdUnitID;  // rewarded
    std::string AOS_BN_AdUnitID;  // banner
};

}  // namespace Orvella
