// The ads facade while no ad kind exists yet: every call answers as for an ad that is not
// created (an Info line naming the configured ad unit, then false). ShowBanner still records
// that the banner should show the moment it is created.

#include "services/AdsManager.h"

#include <string>

#include "services/VantrelLogger.h"
#include "services/VantrelSettings.h"

namespace Orvella {
namespace {

// The configured ad unit of a kind, "" without settings.
std::string ad_unit_id(std::string AdSettings::*id) {
    const VantrelSettings* settings = VantrelSettings::Instance();
    return settings ? settings->adSettings.*id : std::string();
}

void not_created(std::string_view operation, std::string_view kind, std::string AdSettings::*id,
                 std::string_view mark = "") {
    VantrelLogger::Info(std::string(operation) + " is called but " + std::string(kind) +
                        " ad is not created or has been destroyed" + std::string(mark) +
                        " - AD UNIT ID: " + ad_unit_id(id));
}

}  // namespace

void AdsManager::ShowBanner() {
    if (VantrelSettings* settings = VantrelSettings::Instance()) settings->adSettings.showBannerOnLoad = true;
    not_created("ShowBanner", "banner", &AdSettings::AOS_BN_AdUnitID);
}

bool AdsManager::ShowInterstitial() {
    not_created("ShowInterstitial", "interstitial", &AdSettings::AOS_IS_AdUnitID);
    return false;
}

bool AdsManager::ShowAudioLogo() {
    VantrelLogger::Info("ShowAudioLogo is called but audio logo ad is not created or has been destroyed");
    return false;
}

bool AdsManager::IsRewardedReady() {
    not_created("IsRewardedReady", "rewarded", &AdSettings::AOS_RV_AdUnitID);
    return false;
}

bool AdsManager::ShowRewarded(const RewardCallback&) {
    not_created("ShowRewarded", "rewarded", &AdSettings::AOS_RV_AdUnitID, "!");
    return false;
}

}  // namespace Orvella
