/*
 * Passes the stored privacy values and a camera to the billboard service in one constructor,
 * keeping nothing in the object itself.
 */
#include "services/BillboardAd.h"

#include "platform/external/ExternalServices.h"
#include "services/Privacy.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"
#include "services/VantrelSettings.h"

namespace Orvella {

BillboardAd::BillboardAd(bi::Camera* camera) {
    VantrelLogger::Info("Initializing billboard ad service");
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    const VantrelSettings* settings = VantrelSettings::Instance();
    // Without the running package or its settings the object is still constructed, but the service
    // is not started and the camera is not set.
    if (!runtime || !settings) return;
    const bi::BillboardUserData userData{Privacy::TCString(), Privacy::IS_GDPR_APPLICABLE(),
                                         Privacy::CCPA_STRING};
    bi::BillboardService& service = *runtime->external().billboard;
    // Consent goes in with the start itself, and the camera is set only afterwards.
    service.initialize(settings->adSettings.AOS_BillboardApiKey, bi::BillboardPlatformMode::mobile,
                       !Privacy::HAS_ATT_CONSENT, userData, {});
    service.set_main_camera(camera);
}

}  // namespace Orvella
