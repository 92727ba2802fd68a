#pragma once
// What the interstitial and the rewarded ad share: one ad kept loaded in the mediation service,
// failed loads retried after 25, 50, 75, 75, ... seconds (the wait grows with each failure in a
// row up to three, and a load that succeeds starts it over), and the class-wide events raised
// before a show and after the ad closed or failed to display.

#include <string>

#include "platform/core/Sequence.h"
#include "platform/external/AdMediation.h"
#include "services/AdTypeBase.h"
#include "services/AtomicEvent.h"

namespace Orvella {

class FullscreenAdType : public AdTypeBase {
public:
    static constexpr int MaxRetryCount = 3;
    static constexpr int RetryInterval = 25;  // seconds

    struct ShowEvents {
        AtomicEvent<> OnBeforeShow;
        AtomicEvent<> OnAfterShow;
    };

    int retryAttempt() const { return _retryAttempt; }

protected:
    // Counts a failure and runs `load` on the main thread after the wait it earns.
    void ScheduleRetry(void (*load)());
    void ResetRetries() { _retryAttempt = 0; }

    // Asks the header-bidding service for a 320 x 480 video ad for `slot`; its answer, a
    // response or an error, goes with the next load of this kind's unit, which follows either way.
    void PreBid(bi::FullscreenKind kind, const std::string& slot, std::string (*unit)(),
                void (*load)());

    static bi::AdMediation* mediation();

private:
    static bi::Sequence LoadAfter(double seconds, void (*load)());

    int _retryAttempt = 0;
};

}  // namespace Orvella
