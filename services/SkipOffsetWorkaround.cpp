/*
 * Calls two static setters of the ad network's Java settings class through the bridge, with one
 * shared offset object. Both calls sit in one try block, so if the first throws, the second is
 * skipped and a single warning covers both. Messages go straight to the engine's log, so the
 * package's log level does not filter them.
 */
#include "services/SkipOffsetWorkaround.h"

#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "services/VantrelRuntime.h"

namespace Orvella {

namespace {
// The network's settings class and its two skip-offset setters.
constexpr const char* network_class = "com.localtestnetwork.ads.InterstitialSettings";
constexpr const char* html_skip_offset = "setHtmlInterstitialSkipOffset";
constexpr const char* video_skip_offset = "setVideoInterstitialSkipOffset";
}  // namespace

void SkipOffsetWorkaround::SetOffset() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    if (!runtime) return;
    // Taken before the try block so that the handlers can still write to it.
    bi::Log& log = runtime->engine().log();
    try {
        bi::AndroidBridge& bridge = *runtime->external().androidBridge;
        const bi::AndroidClass settings = bridge.platform_class(network_class);
        // The value 5 is wrapped in a java.lang.Integer object instead of being passed as a plain
        // int.
        const bi::AndroidObject offset =
            bridge.platform_object("java.lang.Integer", {INTERSTITIAL_SKIP_OFFSET});
        bridge.call_static(settings, html_skip_offset, {offset});
        bridge.call_static(settings, video_skip_offset, {offset});
        log.info("ad network: interstitial skip offset set to " +
                 std::to_string(INTERSTITIAL_SKIP_OFFSET) + " s");
    } catch (const std::exception& e) {
        log.warning(std::string("ad network: the interstitial skip offset was not set: ") +
                    e.what());
    } catch (...) {
        log.warning("ad network: the interstitial skip offset was not set: an unknown error");
    }
}

}  // namespace Orvella
