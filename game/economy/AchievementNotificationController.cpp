/*
 * Fills the unlock pop-up with the achievement's title and sets off its animation, using the
 * animator looked up once at creation; a missing label or animator skips only its own step.
 */
#include "game/economy/AchievementNotificationController.h"

#include "game/economy/Achievement.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

void AchievementNotificationController::on_created() {
    m_animator = game_object().get_component<bi::Animator>();
}

void AchievementNotificationController::ShowNotification(const Achievement& achievement) {
    // Set before the trigger, so the animation starts with the new title.
    if (achievementTitleLabel) achievementTitleLabel->text = achievement.title;
    if (m_animator) m_animator->set_trigger("Appear");
}

void AchievementNotificationController::reflect(
    bi::TypeBuilder<AchievementNotificationController>& t) {
    t.field("achievementTitleLabel", &AchievementNotificationController::achievementTitleLabel);
}
