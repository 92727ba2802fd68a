#pragma once
// A record of one platform's ad identifiers, with two factories that the start-up does not use.

#include <string>

namespace Orvella {

enum class RuntimePlatform { Android = 1, IPhonePlayer = 2, Other = 0 };

struct AccessData {
    std::string BundleId;
    int Platform = 0;  // 1 Android, 2 iOS
    int InterstitialInterval = 0;
    std::string InterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string RewardedAdUnitId;
    std::string AudioLogoKey;
    std::string StoreId;
    bool BillboardSandboxMode = false;
    std::string BillboardKey;
    std::string Extra;

    // Placeholder ad units with the configured test keys.
    static AccessData TestSetup();
    // The configured backup ad units of `platform`; any other platform gets TestSetup().
    static AccessData BackupSetup(RuntimePlatform platform);
};

}  // namespace Orvella
