/*
 * Makes a manager reference and an empty method reachable by name through reflection.
 */
#include "game/economy/Tester.h"

#include "game/economy/AchievementManager.h"
#include "platform/core/ComponentRegistry.h"

void Tester::reflect(bi::TypeBuilder<Tester>& t) {
    t.field("achievementManager", &Tester::achievementManager);
    t.method("MilestoneReached", &Tester::MilestoneReached);
}
