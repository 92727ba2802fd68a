// The winning screen's stars: each earned one replaces its grey placeholder with a punch,
// 0.25 s apart; three stars advance the two three-star achievements, once per level.

#include "game/levelflow/WinningScreenStars.h"

#include <algorithm>

#include "game/economy/AchievementManager.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/SceneToggles.h"
#include "platform/core/ComponentRegistry.h"

namespace {
constexpr float star_punch = 0.2f;
// Shorter than star_interval, so one star's punch has ended, with 0.05 s to spare, before the next
// begins.
constexpr float star_punch_seconds = 0.2f;
constexpr float star_interval = 0.25f;
constexpr int punch_vibrato = 10;
constexpr float punch_elasticity = 1;
constexpr int max_score = 3;
constexpr const char* star_achievements_counted_key = "StarAchievementsCountedAt";
}  // namespace

void WinningScreenStars::on_created() {
    Instance = this;
}

void WinningScreenStars::StartAnimation(int score) {
    start_sequence(light_stars(score));
}

bi::Sequence WinningScreenStars::light_stars(int score) {
    // Limits the loop to indices both lists have: with three icons in each, a score of 5 lights 3
    // and a negative one lights none.
    const int lit = std::clamp(score, 0, int(std::min(dimmedIcons.size(), starIcons.size())));
    for (int i = 0; i < lit; ++i) {
        levelflow::show(dimmedIcons[i], false);
        // A missing star icon loses only its punch; its placeholder still goes and its interval is
        // still waited.
        if (starIcons[i])
            levelflow::tweens(*this).punch_scale(starIcons[i], glm::vec3(star_punch),
                                                 star_punch_seconds, punch_vibrato,
                                                 punch_elasticity);
        co_await bi::wait_seconds(star_interval);
    }
    // Tests the score itself, not the number lit, so short icon lists do not cost the
    // achievements. With three stars this is reached 0.75 s after the start. The managers are
    // checked here because the lambda and the call below use them unguarded.
    if (score < max_score || !AchievementManager::Instance || !LevelManager::Instance) co_return;
    LevelManager::Instance->count_once_per_level(star_achievements_counted_key, [] {
        AchievementManager::Instance->UnlockAchievement(AchievementID::Earn3Stars5Times);
        AchievementManager::Instance->UnlockAchievement(AchievementID::Earn3Stars10Times);
    });
}

void WinningScreenStars::reflect(bi::TypeBuilder<WinningScreenStars>& t) {
    t.field("dimmedIcons", &WinningScreenStars::dimmedIcons);
    t.field("starIcons", &WinningScreenStars::starIcons);
}
