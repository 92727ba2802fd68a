/*
 * Turns an app-tracking consent status into the settings that the mediation service and the social
 * SDK work under. PrepareSettings reduces the status to one flag, HAS_ATT_CONSENT, and derives
 * every consent-dependent setting from it. The TCF values take no part in that decision: here they
 * are read through the Android bridge and written to the debug log.
 */
#include "services/Privacy.h"

#include "platform/external/AdMediation.h"
#include "platform/external/AndroidBridge.h"
#include "platform/external/ExternalServices.h"
#include "platform/external/SocialSdk.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"

namespace Orvella {

namespace {
constexpr int authorised = 3;
}  // namespace

int Privacy::IS_GDPR_APPLICABLE() {
    bi::ExternalServices* external = VantrelRuntime::running_services();
    return external ? external->androidBridge->shared_preferences_int("IABTCF_gdprApplies", 0) : 0;
}

std::string Privacy::TCString() {
    bi::ExternalServices* external = VantrelRuntime::running_services();
    return external ? external->androidBridge->shared_preferences_string("IABTCF_TCString", "")
                    : std::string();
}

void Privacy::PrepareSettings(int consentStatus) {
    // Status 3 gives true and any other value, such as 0 or 2, gives false. The flag is stored
    // even while no package runs.
    HAS_ATT_CONSENT = consentStatus == authorised;
    if (bi::ExternalServices* external = VantrelRuntime::running_services()) {
        external->mediation->set_has_user_consent(HAS_ATT_CONSENT);
        external->mediation->set_do_not_sell(!HAS_ATT_CONSENT);
        external->mediation->set_is_age_restricted_user(false);
        if (HAS_ATT_CONSENT)
            external->socialSdk->set_data_processing_options({}, 0, 0);
        else
            external->socialSdk->set_data_processing_options({"LDU"}, 0, 0);
    }
    // The two strings differ in their third character alone: N with consent, Y without.
    CCPA_STRING = HAS_ATT_CONSENT ? "1YNN" : "1YYN";
    VantrelLogger::Debug("Is GDPR applicable?: " + std::to_string(IS_GDPR_APPLICABLE()));
    VantrelLogger::Debug("GDPR string: " + TCString());
    VantrelLogger::Debug("Privacy string: " + CCPA_STRING);
}

}  // namespace Orvella
