/*
 * Keeps one interstitial loaded and shows it no more often than the configured interval allows.
 * The constructor joins the mediation service's events and starts the first load; from then on the
 * events drive the cycle, a failed load scheduling a retry and a closed or undisplayable ad
 * starting the next load. Show checks readiness first and pacing second, against a timestamp that
 * the closing events move forward. Dispose leaves the events again.
 */
#include "services/Interstitial.h"

#include <sstream>

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "services/AdsManager.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"
#include "services/VantrelSettings.h"

namespace Orvella {

namespace {
constexpr auto kind = bi::FullscreenKind::interstitial;
}  // namespace

// Without a runtime, callers share one static set, so the reference is valid either way. Handlers
// added to that set are not carried over to a runtime's own events.
FullscreenAdType::ShowEvents& Interstitial::Events() {
    static ShowEvents detached;
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? runtime->interstitialEvents : detached;
}

std::string Interstitial::adUnitId() {
    const VantrelSettings* settings = VantrelSettings::Instance();
    return settings ? settings->adSettings.AOS_IS_AdUnitID : std::string();
}

// With no settings the interval is 0, which means no pacing.
float Interstitial::interval() {
    const VantrelSettings* settings = VantrelSettings::Instance();
    return settings ? settings->adSettings.interstitialInterval : 0;
}

double Interstitial::now() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? runtime->engine().time().realtime_since_startup() : 0;
}

Interstitial::Interstitial() {
    VantrelLogger::Info("Createing Interstitial Ad");
    bi::AdMediation* service = mediation();
    const VantrelSettings* settings = VantrelSettings::Instance();
    service->interstitial.loaded.add(this, &Interstitial::OnAdLoadedEvent);
    service->interstitial.loadFailed.add(this, &Interstitial::OnAdLoadFailedEvent);
    service->interstitial.displayFailed.add(this, &Interstitial::OnAdDisplayFailedEvent);
    service->interstitial.hidden.add(this, &Interstitial::OnAdHiddenEvent);
    service->interstitial.hidden.add(this, &Interstitial::ResetTimer);
    if (settings && settings->adSettings.resetTimerOnRewarded) {
        service->rewarded.hidden.add(this, &Interstitial::ResetTimer);
        service->rewarded.rewardReceived.add(this, &Interstitial::ResetTimerForRewarded);
    }
    // Only this first load can go through header bidding; retries and the loads after a show call
    // LoadInterstitialAd directly.
    if (settings && settings->adSettings.HasHeaderBiddingKey(AdType::Interstitial))
        LoadHeaderBiddingInterstitial();
    else
        LoadInterstitialAd();
}

// The handlers are bound to this object, so they must be removed before it goes. Dispose does
// nothing the second time, so an earlier explicit call is fine.
Interstitial::~Interstitial() {
    Dispose();
}

void Interstitial::LoadHeaderBiddingInterstitial() {
    VantrelLogger::Info("Loading header bidding interstitial");
    // The settings are used without a null check because the constructor, the only caller, has
    // just tested them.
    PreBid(kind, VantrelSettings::Instance()->adSettings.AOS_HB_IS_SlotID, &Interstitial::adUnitId,
           &Interstitial::LoadInterstitialAd);
}

// Static so that it can be passed as a plain function pointer to PreBid and ScheduleRetry. It
// reads the service, the active state and the unit afresh on each call, and an ad that is already
// loaded is not requested again.
void Interstitial::LoadInterstitialAd() {
    bi::AdMediation* service = mediation();
    if (!service || !AdsManager::IsAdTypeActive(AdType::Interstitial)) return;
    const std::string unit = adUnitId();
    if (!service->is_ready(kind, unit)) service->load(kind, unit);
}

bool Interstitial::IsReady() const {
    bi::AdMediation* service = mediation();
    return service && service->is_ready(kind, adUnitId());
}

// Returns true once the ad has been handed to the service, not when it has closed. A call with no
// ad ready starts a load and returns false; a call that comes too early also returns false but
// leaves the loaded ad in place for later.
bool Interstitial::Show() {
    if (!IsReady()) {
        VantrelLogger::Info("Interstitial ad is not loaded yet");
        LoadInterstitialAd();
        return false;
    }
    // With the last close at 100 s and an interval of 60, next is 160: a call at 130 is refused
    // with 30 seconds to wait, and one at exactly 160 shows.
    const double next = _lastInterstitialTimestamp + interval();
    if (now() >= next) {
        Events().OnBeforeShow.raise();
        VantrelLogger::Info("Show Interstitial");
        mediation()->show(kind, adUnitId());
        return true;
    }
    std::ostringstream wait;
    wait << float(next - now());
    VantrelLogger::Info("You are trying to show interstitial ad too frequently.\nPlease wait " +
                        wait.str() + " seconds before showing another Interstitial");
    return false;
}

// Covers pacing only, not whether an ad is loaded. It goes negative once the interval has passed:
// last close 100, interval 60 and now 170 give -10.
float Interstitial::GetTimeUntilNextInterstitial() const {
    return float(_lastInterstitialTimestamp + interval() - now());
}

void Interstitial::OnAdLoadedEvent(const std::string&, const bi::AdInfo& info) {
    ResetRetries();
    VantrelLogger::Debug("Interstitial ad loaded");
    VantrelLogger::Debug("AdInfo: " + info.adUnitId + " from " + info.networkName);
}

void Interstitial::OnAdLoadFailedEvent(const std::string&, const bi::AdError&) {
    ScheduleRetry(&Interstitial::LoadInterstitialAd);
}

// A failed display ends the show like a close does, but does not touch the timestamp, so it costs
// no waiting time.
void Interstitial::OnAdDisplayFailedEvent(const std::string&, const bi::AdError&,
                                          const bi::AdInfo&) {
    AfterShow();
}

void Interstitial::OnAdHiddenEvent(const std::string&, const bi::AdInfo&) {
    AfterShow();
}

// OnAfterShow is raised before the next load is requested, so its handlers run first.
void Interstitial::AfterShow() {
    Events().OnAfterShow.raise();
    LoadInterstitialAd();
}

void Interstitial::ResetTimer(const std::string&, const bi::AdInfo&) {
    _lastInterstitialTimestamp = now();
}

void Interstitial::ResetTimerForRewarded(const std::string&, const bi::AdInfo&) {
    _lastInterstitialTimestamp = now();
}

void Interstitial::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    VantrelLogger::Info("Disposing Interstitial Ad");
    bi::AdMediation* service = mediation();
    // Without a mediation service there are no events left to leave; the object still counts as
    // disposed.
    if (!service) return;
    service->interstitial.loaded.remove(this, &Interstitial::OnAdLoadedEvent);
    service->interstitial.loadFailed.remove(this, &Interstitial::OnAdLoadFailedEvent);
    service->interstitial.displayFailed.remove(this, &Interstitial::OnAdDisplayFailedEvent);
    service->interstitial.hidden.remove(this, &Interstitial::OnAdHiddenEvent);
    service->interstitial.hidden.remove(this, &Interstitial::ResetTimer);
    // The rewarded handlers are removed without asking resetTimerOnRewarded, so the cleanup does
    // not depend on the setting's value at this moment.
    service->rewarded.hidden.remove(this, &Interstitial::ResetTimer);
    service->rewarded.rewardReceived.remove(this, &Interstitial::ResetTimerForRewarded);
}

}  // namespace Orvella
