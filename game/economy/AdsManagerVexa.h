#pragma once
// The rewarded-video offers, each bound to an interface control: free coins, doubled level
// coins, seek mode, revive and speed boost. Each hands the ads facade a reward callback that the
// facade runs once the player has earned it; while no rewarded ad is ready nothing is shown and
// nothing is paid. Declining the doubled coins credits the level's coins without an ad, and
// seek mode is free on the seek tutorial and, once bought after it, for good ("UnlockedSeekMode").

#include <string_view>

#include "platform/core/Component.h"

namespace bi {
class Button;
template <class T>
class TypeBuilder;
}  // namespace bi

class AdsManagerVexa : public bi::Component {
public:
    static constexpr std::string_view unlocked_seek_mode_key = "UnlockedSeekMode";
    static constexpr int free_coins = 75;
    static constexpr float speed_boost = 2.0f;

    bi::Ref<bi::GameObject> nextButton;
    bi::Ref<bi::GameObject> rvButton;
    bi::Ref<bi::GameObject> noThanksButton;
    bi::Ref<bi::Button> shopRVButton;

    void GetFreeCoinsRV();
    void GetDoubleCoinsRV(bool shouldGetDoubledCoins);
    void SeekmodeButton();
    void GetSeekModeRV();
    void GetReviveRV();
    void GetSpeedBoostRV();

    static void reflect(bi::TypeBuilder<AdsManagerVexa>& t);

private:
    void FreeCoinsReward();
    void DoubleCoinsReward();
    void StartSeekMode();
    void Revive();
    void ApplySpeedBoost();
    // The interface binds the double-coins and decline controls to these by name.
    void GetDoubleCoins() { GetDoubleCoinsRV(true); }
    void DeclineDoubleCoins() { GetDoubleCoinsRV(false); }
    // Asks the facade for a rewarded ad whose reward calls `reward` on this component, if it
    // still exists by then.
    void show_rewarded(void (AdsManagerVexa::*reward)());
    // Pays the level's coins into the wallet, at most once per level (declined or doubled).
    void credit_level_coins(int factor);

    bool levelCoinsCredited_ = false;
};
