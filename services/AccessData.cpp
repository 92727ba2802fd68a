/*
 * Fills AccessData records from the runtime's application identifier and the ad settings.
 * BackupSetup picks the backup units by platform and falls back to TestSetup for a platform it has
 * no units for. Both log their call and work without a runtime or settings, leaving the affected
 * strings empty.
 */
#include "services/AccessData.h"

#include "platform/core/Engine.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"
#include "services/VantrelSettings.h"

namespace Orvella {

namespace {
constexpr int interval_seconds = 30;

std::string bundle_id() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? runtime->engine().app().identifier() : std::string();
}
}  // namespace

AccessData AccessData::TestSetup() {
    VantrelLogger::Info("TestSetup");
    AccessData data;
    data.BundleId = bundle_id();
    data.Platform = int(RuntimePlatform::Android);
    data.InterstitialInterval = interval_seconds;
    data.InterstitialAdUnitId = "InterstitialAdUnitID";
    data.BannerAdUnitId = "BannerAdUnitID";
    data.RewardedAdUnitId = "RewardedAdUnitID";
    // The placeholder units above do not depend on the settings; without them just these three
    // keys stay empty.
    if (const AdSettings* ads = ad_settings()) {
        data.AudioLogoKey = ads->AOS_AudioLogoApiKey;
        data.StoreId = ads->iOS_storeID;
        data.BillboardKey = ads->AOS_BillboardApiKey;
    }
    data.BillboardSandboxMode = true;
    return data;
}

AccessData AccessData::BackupSetup(RuntimePlatform platform) {
    const char* name = platform == RuntimePlatform::Android        ? "Android"
                       : platform == RuntimePlatform::IPhonePlayer ? "IPhonePlayer"
                                                                   : "Other";
    VantrelLogger::Info(std::string("BackupSetup for RZ - ") + name);
    // The record returned here carries Platform 1 (Android) from TestSetup, not the 0 of Other.
    if (platform == RuntimePlatform::Other) {
        VantrelLogger::Info("BackupSetup failed");
        return TestSetup();
    }
    const bool ios = platform == RuntimePlatform::IPhonePlayer;
    AccessData data;
    data.BundleId = bundle_id();
    data.Platform = int(platform);
    data.InterstitialInterval = interval_seconds;
    // The logo, store and billboard fields keep their defaults on this path, and the sandbox mode
    // stays off.
    if (const AdSettings* ads = ad_settings()) {
        data.InterstitialAdUnitId = ios ? ads->iOS_IS_Backup_AdUnitID : ads->AOS_IS_Backup_AdUnitID;
        data.BannerAdUnitId = ios ? ads->iOS_BN_Backup_AdUnitID : ads->AOS_BN_Backup_AdUnitID;
        data.RewardedAdUnitId = ios ? ads->iOS_RV_Backup_AdUnitID : ads->AOS_RV_Backup_AdUnitID;
    }
    return data;
}

}  // namespace Orvella
