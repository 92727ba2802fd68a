/*
 * Gives the field builder a name and a member pointer for each field of an achievement, and for
 * the database's list, whose elements are those same achievements.
 */
#include "game/economy/Achievement.h"

#include "game/economy/AchievementDatabase.h"
#include "platform/core/ComponentRegistry.h"

void Achievement::reflect(bi::FieldBuilder<Achievement>& f) {
    f.field("id", &Achievement::id);
    f.field("title", &Achievement::title);
    f.field("description", &Achievement::description);
    f.field("reward", &Achievement::reward);
    f.field("goal", &Achievement::goal);
    f.field("progress", &Achievement::progress);
}

void AchievementDatabase::reflect(bi::FieldBuilder<AchievementDatabase>& f) {
    f.field("achievements", &AchievementDatabase::achievements);
}
