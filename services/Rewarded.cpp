/*
 * Keeps a rewarded ad loaded through the mediation service and pays the stored reward when the
 * service reports one. The constructor subscribes to the service's events and starts the first
 * load; from then on the events drive the cycle: a load resets the retries, a failed load
 * schedules another, and a closed or failed show loads the next ad. Show works only on an ad that
 * is ready. Dispose undoes the subscriptions and also runs from the destructor.
 */
#include "services/Rewarded.h"

#include "platform/external/ExternalServices.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"
#include "services/VantrelSettings.h"

namespace Orvella {

namespace {
constexpr auto kind = bi::FullscreenKind::rewarded;
}  // namespace

// While no package runs, callers get a shared stand-alone set, so the returned reference is valid
// either way. Handlers joined to that set are not carried over to a runtime made later.
FullscreenAdType::ShowEvents& Rewarded::Events() {
    static ShowEvents detached;
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? runtime->rewardedEvents : detached;
}

std::string Rewarded::adUnitId() {
    const VantrelSettings* settings = VantrelSettings::Instance();
    return settings ? settings->adSettings.AOS_RV_AdUnitID : std::string();
}

Rewarded::Rewarded() {
    VantrelLogger::Info("Createing Rewarded Ad");
    bi::AdMediation* service = mediation();
    service->rewarded.loaded.add(this, &Rewarded::OnAdLoadedEvent);
    service->rewarded.loadFailed.add(this, &Rewarded::OnAdLoadFailedEvent);
    service->rewarded.displayFailed.add(this, &Rewarded::OnAdDisplayFailedEvent);
    service->rewarded.hidden.add(this, &Rewarded::OnAdHiddenEvent);
    service->rewarded.rewardReceived.add(this, &Rewarded::OnAdReceivedRewardEvent);
    const VantrelSettings* settings = VantrelSettings::Instance();
    // Header bidding is used for this first load alone; retries and the loads after a show go
    // straight to LoadRewardedAd.
    if (settings && settings->adSettings.HasHeaderBiddingKey(AdType::Rewarded))
        LoadHeaderBiddingRewarded();
    else
        LoadRewardedAd();
}

Rewarded::~Rewarded() {
    Dispose();
}

// Needs loaded settings, which the constructor has checked before it calls this. LoadRewardedAd is
// handed over as the step that follows the bid.
void Rewarded::LoadHeaderBiddingRewarded() {
    VantrelLogger::Info("Loading header bidding rewarded ad");
    PreBid(kind, VantrelSettings::Instance()->adSettings.AOS_HB_RV_SlotID, &Rewarded::adUnitId,
           &Rewarded::LoadRewardedAd);
}

void Rewarded::LoadRewardedAd() {
    bi::AdMediation* service = mediation();
    if (!service) return;
    const std::string unit = adUnitId();
    if (!service->is_ready(kind, unit)) service->load(kind, unit);
}

bool Rewarded::IsReady() const {
    bi::AdMediation* service = mediation();
    return service && service->is_ready(kind, adUnitId());
}

// A false result means nothing was shown and the before and after events are not raised for this
// call; a load is requested instead, so a later attempt may succeed.
bool Rewarded::Show() {
    if (!IsReady()) {
        VantrelLogger::Info("Rewarded ad is not loaded yet");
        LoadRewardedAd();
        return false;
    }
    Events().OnBeforeShow.raise();
    VantrelLogger::Info("Show Rewarded");
    mediation()->show(kind, adUnitId());
    return true;
}

void Rewarded::OnAdLoadedEvent(const std::string&, const bi::AdInfo&) {
    ResetRetries();
}

void Rewarded::OnAdLoadFailedEvent(const std::string&, const bi::AdError&) {
    ScheduleRetry(&Rewarded::LoadRewardedAd);
}

void Rewarded::OnAdDisplayFailedEvent(const std::string&, const bi::AdError&, const bi::AdInfo&) {
    AfterShow();
}

void Rewarded::OnAdHiddenEvent(const std::string&, const bi::AdInfo&) {
    AfterShow();
}

// Shared by the hidden and the display-failed events, so listeners that paused something in
// OnBeforeShow get their OnAfterShow even when the ad never appeared.
void Rewarded::AfterShow() {
    Events().OnAfterShow.raise();
    LoadRewardedAd();
}

void Rewarded::OnAdReceivedRewardEvent(const std::string&, const bi::AdInfo&) {
    // Cleared before it runs, so a reward that shows another ad cannot be paid twice.
    Reward reward = std::move(_onRewarded);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
    // HasReward depends on that.
    _onRewarded = nullptr;
    if (reward) reward();
}

void Rewarded::Dispose() {
    // An explicit Dispose followed by the destructor unsubscribes once.
    if (disposed_) return;
    disposed_ = true;
    VantrelLogger::Info("Disposing Rewarded Ad");
    bi::AdMediation* service = mediation();
    if (!service) return;
    service->rewarded.loaded.remove(this, &Rewarded::OnAdLoadedEvent);
    service->rewarded.loadFailed.remove(this, &Rewarded::OnAdLoadFailedEvent);
    service->rewarded.displayFailed.remove(this, &Rewarded::OnAdDisplayFailedEvent);
    service->rewarded.hidden.remove(this, &Rewarded::OnAdHiddenEvent);
    service->rewarded.rewardReceived.remove(this, &Rewarded::OnAdReceivedRewardEvent);
}

}  // namespace Orvella
