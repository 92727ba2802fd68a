/*
 * Fills one achievement row from two sources: the achievement and unlocked flag that the manager
 * puts on it, and the count and claim kept in the save store. The manager sets both before it
 * calls RefreshView, which shows progress while the row is locked and the claim control once it is
 * unlocked but unclaimed. ClaimReward records the claim, pays the reward and refreshes the row.
 */
#include "game/economy/AchievementItemController.h"

#include <string>

#include "game/economy/AudioManager.h"
#include "game/economy/CurrencyManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// Joined to the id with no separator; the manager writes the count under the same spelling, so the
// two must change together.
constexpr std::string_view progress_suffix = "progress";
constexpr std::string_view claimed_suffix = "Claimed";
}  // namespace

void AchievementItemController::RefreshView() {
    const bi::PrefsStore& prefs = bi::save_store(engine());
    if (descriptionLabel) descriptionLabel->text = achievement.description;
    if (titleLabel) titleLabel->text = achievement.title;
    if (rewardText) rewardText->text = std::to_string(achievement.reward);
    const int count = prefs.get_int(achievement.id + std::string(progress_suffix), 0);
    // The slider clamps the count to the goal; without one the count is clamped the same way.
    int shown = count < 0 ? 0 : count > achievement.goal ? achievement.goal : count;
    if (progressSlider) {
        progressSlider->max_value = float(achievement.goal);
        progressSlider->set_value(float(count));
        shown = int(progressSlider->value());
    }
    // LockAllAchievements erases the unlock but keeps the count, so a locked row can already be
    // full: goal 20 with 21 saved shows 20/20.
    if (progressText)
        progressText->text = std::to_string(shown) + "/" + std::to_string(achievement.goal);
    claimed = prefs.get_int(achievement.id + std::string(claimed_suffix), 0) == 1;
    if (claimButton) claimButton->set_active(!claimed && unlocked);
    if (progressSlider) progressSlider->game_object().set_active(!unlocked);
    if (progressText) progressText->game_object().set_active(!unlocked);
}

void AchievementItemController::ClaimReward() {
    // One claim pays once, even if the control is pressed again before it hides.
    if (claimed || !unlocked) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayCoinSFX();
    // RefreshView reads the claim back from the save, so without this write it would reset claimed
    // to false and offer the reward again.
    bi::save_store(engine()).set_int(achievement.id + std::string(claimed_suffix), 1);
    if (CurrencyManager::Instance) CurrencyManager::Instance->AddAmount(achievement.reward);
    claimed = true;
    RefreshView();
}

void AchievementItemController::reflect(bi::TypeBuilder<AchievementItemController>& t) {
    t.field("titleLabel", &AchievementItemController::titleLabel);
    t.field("descriptionLabel", &AchievementItemController::descriptionLabel);
    t.field("progressSlider", &AchievementItemController::progressSlider);
    t.field("claimButton", &AchievementItemController::claimButton);
    t.field("rewardText", &AchievementItemController::rewardText);
    t.field("progressText", &AchievementItemController::progressText);
    t.field("unlocked", &AchievementItemController::unlocked);
    t.field("claimed", &AchievementItemController::claimed);
    t.field("achievement", &AchievementItemController::achievement);
    t.method("RefreshView", &AchievementItemController::RefreshView);
    t.method("ClaimReward", &AchievementItemController::ClaimReward);
}
