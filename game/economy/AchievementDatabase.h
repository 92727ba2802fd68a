#pragma once
// The achievement list, one entry per AchievementID in its order.

#include <vector>

#include "game/economy/Achievement.h"

struct AchievementDatabase {
    std::vector<Achievement> achievements;

    static void reflect(bi::FieldBuilder<AchievementDatabase>& f);
};
