/*
 * Shared loading support for full-screen ads: an optional bid request before a load, and delayed
 * retries after failed ones. Both take the load as a plain function pointer, so the work that runs
 * later is not tied to one ad object.
 */
#include "services/FullscreenAdType.h"

#include <algorithm>

#include "platform/external/ExternalServices.h"
#include "services/MainThreadDispatcher.h"
#include "services/VantrelRuntime.h"

namespace Orvella {

bi::AdMediation* FullscreenAdType::mediation() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? runtime->external().mediation.get() : nullptr;
}

void FullscreenAdType::PreBid(bi::FullscreenKind kind, const std::string& slot,
                              std::string (*unit)(), void (*load)()) {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    if (!runtime) return;
    const bi::Ref<FullscreenAdType> self(this);
    runtime->external().headerBidding->request_video(
        slot, 320, 480, [self, kind, unit, load](const bi::HeaderBiddingAnswer& answer) {
            // The answer comes through a callback, so the object and the mediation service are
            // checked again here.
            if (!self || !mediation()) return;
            // Set before load() so that the request it starts can carry the bid's answer.
            mediation()->set_local_extra_parameter(
                kind, unit(),
                answer.success ? bi::header_bidding_response_key : bi::header_bidding_error_key,
                answer.payload);
            load();
        });
}

// Static, with its arguments held by value, so the waiting sequence keeps no pointer to the ad
// object.
bi::Sequence FullscreenAdType::LoadAfter(double seconds, void (*load)()) {
    co_await bi::wait_unscaled_seconds(seconds);
    load();
}

void FullscreenAdType::ScheduleRetry(void (*load)()) {
    // The counter itself is capped: a fourth failure in a row stays at 3 and waits 3 * 25 = 75
    // seconds.
    _retryAttempt = std::min(_retryAttempt + 1, MaxRetryCount);
    const double wait = double(_retryAttempt) * RetryInterval;
    // The load reads the ad kind's state afresh, so a retry that outlives its ad object (the
    // kind was disabled) acts as the kind's load does without it.
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance())
        dispatcher->start_sequence(LoadAfter(wait, load));
}

}  // namespace Orvella
