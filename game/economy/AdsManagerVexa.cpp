// The rewarded offers. Each offer hands the ads facade a reward callback bound to this
// component; the callback does nothing once the component is gone (a reward earned after the
// scene changed). While no rewarded ad is ready the facade shows nothing and pays nothing.
// The level's coins are paid once per level, declined or doubled, so a second press of either
// control (or a second rewarded ad) cannot pay them again. Seek mode is free on the seek
// tutorial (which also thins the roster to the tutorial's setup) and, after the first start
// bought with an ad after it, for good: "UnlockedSeekMode" is then saved.

#include "game/economy/AdsManagerVexa.h"

#include "game/economy/CurrencyManager.h"
#include "game/hiding/Hider.h"
#include "game/hiding/JoystickMovement.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/GameStartManager.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/UIManager.h"
#include "game/seeking/HealthBar.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"

namespace {
constexpr int seek_tutorial_bots_off = 3;

int completed_levels() {
    return LevelManager::Instance ? LevelManager::Instance->infiniteLevel : 0;
}
}  // namespace

void AdsManagerVexa::show_rewarded(void (AdsManagerVexa::*reward)()) {
    const bi::Ref<AdsManagerVexa> self(this);
    Orvella::AdsManager::ShowRewarded([self, reward] {
        if (self) (self.get()->*reward)();
    });
}

void AdsManagerVexa::GetFreeCoinsRV() {
    show_rewarded(&AdsManagerVexa::FreeCoinsReward);
}

void AdsManagerVexa::FreeCoinsReward() {
    if (CurrencyManager::Instance) CurrencyManager::Instance->AddAmount(free_coins);
}

void AdsManagerVexa::GetDoubleCoinsRV(bool shouldGetDoubledCoins) {
    if (shouldGetDoubledCoins)
        show_rewarded(&AdsManagerVexa::DoubleCoinsReward);
    else
        credit_level_coins(1);
}

void AdsManagerVexa::DoubleCoinsReward() {
    if (UIManager::Instance) UIManager::Instance->UpdateCollectedCoins();
    if (nextButton) nextButton->set_active(true);
    if (rvButton) rvButton->set_active(false);
    if (noThanksButton) noThanksButton->set_active(false);
    credit_level_coins(2);
}

void AdsManagerVexa::credit_level_coins(int factor) {
    if (levelCoinsCredited_) {
        engine().log().warning("AdsManagerVexa on " + game_object().path() +
                               ": the level's coins were already paid; this credit is refused");
        return;
    }
    if (!CurrencyManager::Instance) {
        engine().log().warning("AdsManagerVexa on " + game_object().path() +
                               ": no wallet to pay the level's coins into");
        return;
    }
    const int collected =
        CollosionHandlerPlayer::Instance ? CollosionHandlerPlayer::Instance->collectedCoins : 0;
    levelCoinsCredited_ = true;
    CurrencyManager::Instance->AddAmount(factor * collected);
}

void AdsManagerVexa::SeekmodeButton() {
    if (completed_levels() == LevelManager::seek_tutorial_count ||
        bi::save_store(engine()).has(unlocked_seek_mode_key))
        StartSeekMode();
    else if (UIManager::Instance)
        UIManager::Instance->ShowSeekModeRVPopup();
}

void AdsManagerVexa::GetSeekModeRV() {
    show_rewarded(&AdsManagerVexa::StartSeekMode);
}

void AdsManagerVexa::StartSeekMode() {
    bi::PrefsStore& prefs = bi::save_store(engine());
    const bool unlocked = prefs.has(unlocked_seek_mode_key);
    const int completed = completed_levels();
    if (completed == LevelManager::seek_tutorial_count && !unlocked) {
        if (PlayerManager::Instance) PlayerManager::Instance->TurnOffBots(seek_tutorial_bots_off);
        if (LevelManager::Instance) LevelManager::Instance->TurnOnSeekMode();
    }
    if (completed > LevelManager::seek_tutorial_count && !unlocked)
        prefs.set_int(unlocked_seek_mode_key, 1);
    if (PlayerManager::Instance) PlayerManager::Instance->SetPlayerAsSeeker();
}

void AdsManagerVexa::GetReviveRV() {
    show_rewarded(&AdsManagerVexa::Revive);
}

void AdsManagerVexa::Revive() {
    Hider* hider = PlayerManager::Instance ? PlayerManager::Instance->playerHider.get() : nullptr;
    if (hider) {
        hider->CancelDieInvoke();
        if (hider->healthBar) hider->healthBar->SetMaxHealth();
    }
    if (UIManager::Instance && UIManager::Instance->reviveScreen)
        UIManager::Instance->reviveScreen->set_active(false);
}

void AdsManagerVexa::GetSpeedBoostRV() {
    show_rewarded(&AdsManagerVexa::ApplySpeedBoost);
}

void AdsManagerVexa::ApplySpeedBoost() {
    if (Hider* hider =
            PlayerManager::Instance ? PlayerManager::Instance->playerHider.get() : nullptr) {
        if (auto* movement = hider->game_object().get_component<JoystickMovement>())
            movement->MoveSpeed += speed_boost;
        hider->StartTrailFX();
    }
    if (GameStartManager::Instance) GameStartManager::Instance->StartGameplay();
}

void AdsManagerVexa::reflect(bi::TypeBuilder<AdsManagerVexa>& t) {
    t.field("nextButton", &AdsManagerVexa::nextButton);
    t.field("rvButton", &AdsManagerVexa::rvButton);
    t.field("noThanksButton", &AdsManagerVexa::noThanksButton);
    t.field("shopRVButton", &AdsManagerVexa::shopRVButton);
    t.method("GetFreeCoinsRV", &AdsManagerVexa::GetFreeCoinsRV);
    t.method("GetDoubleCoins", &AdsManagerVexa::GetDoubleCoins);
    t.method("DeclineDoubleCoins", &AdsManagerVexa::DeclineDoubleCoins);
    t.method("SeekmodeButton", &AdsManagerVexa::SeekmodeButton);
    t.method("GetSeekModeRV", &AdsManagerVexa::GetSeekModeRV);
    t.method("GetReviveRV", &AdsManagerVexa::GetReviveRV);
    t.method("GetSpeedBoostRV", &AdsManagerVexa::GetSpeedBoostRV);
}
