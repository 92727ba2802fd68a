/*
 * Brings the social SDK to the point where an app activation can be reported. Initialize reports
 * it at once when the SDK is already up; otherwise it starts the SDK and OnSocialSdkInitialized
 * reports it on completion.
 */
#include "services/SocialSdkInitializer.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"

namespace Orvella {

namespace {
bi::SocialSdk* social_sdk() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? runtime->external().socialSdk.get() : nullptr;
}
}  // namespace

void SocialSdkInitializer::Initialize() {
    bi::SocialSdk* sdk = social_sdk();
    if (!sdk) return;
    try {
        if (sdk->is_initialized())
            sdk->activate_app();
        else
            sdk->initialize(&SocialSdkInitializer::OnSocialSdkInitialized);
    } catch (const std::exception& e) {
        VantrelRuntime::Instance->engine().log().error(e.what());
        VantrelLogger::Warn("Social SDK failed to initialize");
    }
}

void SocialSdkInitializer::OnSocialSdkInitialized() {
    // Looked up again because the runtime may have gone since the start was requested.
    bi::SocialSdk* sdk = social_sdk();
    if (sdk && sdk->is_initialized())
        sdk->activate_app();
    else
        VantrelLogger::Warn("Failed to initialize the social SDK");
}

}  // namespace Orvella
