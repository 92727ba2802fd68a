#pragma once
// The rewarded ad, shown on the player's request and never paced. The reward callback stored
// for the ad being shown is paid at most once: it is cleared when paid, and an ad closed without
// a reward keeps it until the next show replaces it.

#include <functional>
#include <string>

#include "services/FullscreenAdType.h"

namespace Orvella {

class Rewarded : public FullscreenAdType {
public:
    using Reward = std::function<void()>;

    Rewarded();
    ~Rewarded() override;

    static ShowEvents& Events();

    bool IsReady() const override;
    bool Show() override;
    void Dispose() override;
    void SetReward(Reward reward) { _onRewarded = std::move(reward); }
    bool HasReward() const { return bool(_onRewarded); }

    // Loads when no ad is ready (whatever the active kinds); also what a pending retry runs.
    static void LoadRewardedAd();

private:
    static std::string adUnitId();

    void LoadHeaderBiddingRewarded();
    void OnAdLoadedEvent(const std::string& adUnitId, const bi::AdInfo& info);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const bi::AdError& error);
    void OnAdDisplayFailedEvent(const std::string& adUnitId, const bi::AdError& error,
                                const bi::AdInfo& info);
    void OnAdHiddenEvent(const std::string& adUnitId, const bi::AdInfo& info);
    void OnAdReceivedRewardEvent(const std::string& adUnitId, const bi::AdInfo& info);
    void AfterShow();

    Reward _onRewarded;
    bool disposed_ = false;
};

}  // namespace Orvella
