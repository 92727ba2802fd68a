#pragma once
// Counts the achievements' events, unlocks one when its count reaches its goal (with a pop-up),
// builds one row per achievement in the scrolling list and shows the exclamation mark while an
// unlocked achievement waits to be claimed. Counts, unlocks and claims are saved under keys made
// from each achievement's id: id (1 = unlocked), id + "progress", id + "Claimed".

#include <vector>

#include "game/economy/AchievementDatabase.h"
#include "game/economy/AchievementID.h"
#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class AchievementItemController;
class AchievementNotificationController;

class AchievementManager : public bi::Component {
public:
    static inline bi::Ref<AchievementManager> Instance;

    AchievementDatabase database;
    bi::Ref<AchievementNotificationController> achievementNotificationController;
    bi::Ref<bi::GameObject> achievementItemTemplate;
    bi::Ref<bi::GameObject> exclamationMark;
    bi::Ref<bi::GameObject> scrollViewContent;
    AchievementID achievementToShow = AchievementID::Paint5Times;
    std::vector<bi::Ref<AchievementItemController>> achievementItems;

    // Counts one event; an unlocked achievement no longer counts.
    void UnlockAchievement(AchievementID achievement);
    // Forgets every unlock; counts and claims stay.
    void LockAllAchievements();
    void IsNewAchievementAvailableToClaim();
    void ShowNotification();

    void on_created() override;
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<AchievementManager>& t);

private:
    void LoadAchievementsTable();
};
