#pragma once
// The interstitial, shown between levels and paced: after one closes (or, with
// `resetTimerOnRewarded`, after a rewarded ad closes or pays) no other shows for
// `interstitialInterval` seconds. The pacing clock starts at 0, so none shows during the first
// interval after start-up either.

#include <string>

#include "services/FullscreenAdType.h"

namespace Orvella {

class Interstitial : public FullscreenAdType {
public:
    Interstitial();
    ~Interstitial() override;

    static ShowEvents& Events();

    bool IsReady() const override;
    bool Show() override;
    void Dispose() override;
    float GetTimeUntilNextInterstitial() const;

    // Loads when the kind is active and no ad is ready; also what a pending retry runs.
    static void LoadInterstitialAd();

private:
    static std::string adUnitId();
    static float interval();
    static double now();

    void LoadHeaderBiddingInterstitial();
    void OnAdLoadedEvent(const std::string& adUnitId, const bi::AdInfo& info);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const bi::AdError& error);
    void OnAdDisplayFailedEvent(const std::string& adUnitId, const bi::AdError& error,
                                const bi::AdInfo& info);
    void OnAdHiddenEvent(const std::string& adUnitId, const bi::AdInfo& info);
    void ResetTimer(const std::string& adUnitId, const bi::AdInfo& info);
    void ResetTimerForRewarded(const std::string& adUnitId, const bi::AdInfo& info);
    void AfterShow();

    double _lastInterstitialTimestamp = 0;
    bool disposed_ = false;
};

}  // namespace Orvella
