#pragma once
// The ad part of the package's settings: identifiers and keys issued per application by each
// service (read from the settings file, never built into the code), the creation order and
// pauses, and the pacing of interstitials.

#include <string>

#include "services/AdInitializationOrder.h"
#include "services/AdType.h"
#include "services/AudioLogoPosition.h"

namespace Orvella {

struct AdSettings {
    static constexpr int BACKUP_RETENTION_THRESHOLD = 2;

    bool initializeOnLoad = true;
    bool showBannerOnLoad = true;
    AdInitializationOrder adInitializationOrder = AdInitializationOrder::Banner_Inter_Reward;
    float adInitializationDelay = 2.0f;
    float interstitialInterval = 30.0f;
    bool resetTimerOnRewarded = true;
    int bannerPosition = 7;  // bottom centre
    std::string AOS_IS_AdUnitID, AOS_RV_AdUnitID, AOS_BN_AdUnitID;
    std::string AOS_IS_Backup_AdUnitID, AOS_RV_Backup_AdUnitID, AOS_BN_Backup_AdUnitID;
    std::string AOS_HB_AppID;
    std::string AOS_HB_IS_SlotID, AOS_HB_RV_SlotID, AOS_HB_BN_SlotID;
    std::string AOS_AudioLogoApiKey;
    std::string AOS_BillboardApiKey;
    std::string iOS_IS_AdUnitID, iOS_RV_AdUnitID, iOS_BN_AdUnitID;
    std::string iOS_IS_Backup_AdUnitID, iOS_RV_Backup_AdUnitID, iOS_BN_Backup_AdUnitID;
    std::string iOS_HB_AppID;
    std::string iOS_HB_IS_SlotID, iOS_HB_RV_SlotID, iOS_HB_BN_SlotID;
    std::string iOS_AudioLogoApiKey;
    std::string iOS_storeID;
    std::string iOS_BillboardApiKey;
    bool showAudioLogoAfterInterstitial = true;
    int audioLogoInterstitialCount = 2;
    AudioLogoPosition audioLogoPosition;
    bool initializeBillboardOnLoad = true;

    // A header-bidding application and the slot of `type` are both configured.
    bool HasHeaderBiddingKey(AdType type) const;
};

}  // namespace Orvella
