// Achievements. Every report counts one event under id + "progress" until the achievement is
// unlocked (count >= goal): then its pop-up shows, id is saved as 1 and its row offers the
// claim. The rows are rebuilt from the database when play begins, and the exclamation mark
// tells whether some unlocked achievement is still unclaimed. A report for an id the database
// does not hold is logged and ignored; one without a row (no row template) is still counted.

#include "game/economy/AchievementManager.h"

#include <string>

#include "game/economy/AchievementItemController.h"
#include "game/economy/AchievementNotificationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"

namespace {
constexpr std::string_view progress_suffix = "progress";
}

void AchievementManager::on_created() {
    Instance = this;
}

void AchievementManager::on_play_begins() {
    LoadAchievementsTable();
    IsNewAchievementAvailableToClaim();
}

void AchievementManager::LoadAchievementsTable() {
    for (const auto& row : achievementItems)
        if (row) scene().destroy_now(row->game_object());
    achievementItems.clear();
    if (!achievementItemTemplate) {
        engine().log().warning("AchievementManager on " + game_object().path() +
                               ": no achievementItemTemplate, so the achievement list stays empty");
        return;
    }
    const bi::PrefsStore& prefs = bi::save_store(engine());
    for (const Achievement& entry : database.achievements) {
        bi::GameObject& copy =
            scene().instantiate(*achievementItemTemplate, scrollViewContent.get());
        copy.set_name(entry.id);  // each row by its own name, for scripts to reach
        auto* row = copy.get_component<AchievementItemController>();
        if (!row) {
            engine().log().error("AchievementManager on " + game_object().path() +
                                 ": the achievement row template has no AchievementItemController");
            scene().destroy_now(copy);
            return;
        }
        row->unlocked = prefs.get_int(entry.id, 0) == 1;
        row->achievement = entry;
        row->RefreshView();
        achievementItems.emplace_back(row);
    }
}

void AchievementManager::IsNewAchievementAvailableToClaim() {
    if (!exclamationMark) return;
    for (const auto& row : achievementItems) {
        if (!row) continue;
        if (row->unlocked && !row->claimed) {
            exclamationMark->set_active(true);
            return;
        }
        exclamationMark->set_active(false);
    }
}

void AchievementManager::UnlockAchievement(AchievementID achievement) {
    const size_t index = size_t(achievement);
    if (index >= database.achievements.size()) {
        engine().log().warning("AchievementManager on " + game_object().path() + ": achievement " +
                               std::to_string(index) +
                               " has no entry in the database; the event is not counted");
        return;
    }
    // The counts live in the save, so they go on even when the list has no row for the entry.
    AchievementItemController* row =
        index < achievementItems.size() ? achievementItems[index].get() : nullptr;
    Achievement& entry = row ? row->achievement : database.achievements[index];
    bi::PrefsStore& prefs = bi::save_store(engine());
    const bool unlocked = row ? row->unlocked : prefs.get_int(entry.id, 0) == 1;
    if (unlocked) return;
    const int count = prefs.get_int(entry.id + std::string(progress_suffix), 0) + 1;
    entry.progress = count;
    prefs.set_int(entry.id + std::string(progress_suffix), count);
    if (count >= entry.goal) {
        achievementToShow = achievement;
        ShowNotification();
        prefs.set_int(entry.id, 1);
        if (row) row->unlocked = true;
    }
    if (row) row->RefreshView();
}

void AchievementManager::ShowNotification() {
    const size_t index = size_t(achievementToShow);
    if (achievementNotificationController && index < database.achievements.size())
        achievementNotificationController->ShowNotification(database.achievements[index]);
}

void AchievementManager::LockAllAchievements() {
    bi::PrefsStore& prefs = bi::save_store(engine());
    for (const Achievement& entry : database.achievements) prefs.erase(entry.id);
    for (const auto& row : achievementItems) {
        if (!row) continue;
        row->unlocked = false;
        row->RefreshView();
    }
}

void AchievementManager::reflect(bi::TypeBuilder<AchievementManager>& t) {
    t.field("database", &AchievementManager::database);
    t.field("achievementNotificationController",
            &AchievementManager::achievementNotificationController);
    t.field("achievementItemTemplate", &AchievementManager::achievementItemTemplate);
    t.field("exclamationMark", &AchievementManager::exclamationMark);
    t.field("scrollViewContent", &AchievementManager::scrollViewContent);
    t.field("achievementToShow", &AchievementManager::achievementToShow);
    t.method("LockAllAchievements", &AchievementManager::LockAllAchievements);
    t.method("IsNewAchievementAvailableToClaim",
             &AchievementManager::IsNewAchievementAvailableToClaim);
    t.method("ShowNotification", &AchievementManager::ShowNotification);
}
