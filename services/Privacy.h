#pragma once
// The user's consent as the ads see it. The IAB TCF values are read from the device's default
// shared preferences on every access ("IABTCF_gdprApplies", "IABTCF_TCString"); a device
// without them answers 0 and "".

#include <string>

namespace Orvella {

class Privacy {
public:
    Privacy() = delete;

    static inline std::string CCPA_STRING;
    static inline bool HAS_ATT_CONSENT = true;

    static int IS_GDPR_APPLICABLE();
    static std::string TCString();

    // Applies an app-tracking consent status (3: authorised) to the consent values and the
    // services. The Android start-up never calls it.
    static void PrepareSettings(int consentStatus);
    static void OpenAppSettings() {}
};

}  // namespace Orvella
