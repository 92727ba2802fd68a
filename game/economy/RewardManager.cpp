/*
 * Registers the component as the shared instance on creation and exposes its two reward references
 * to reflection.
 */
#include "game/economy/RewardManager.h"

#include "platform/core/ComponentRegistry.h"

void RewardManager::on_created() {
    Instance = this;
}

void RewardManager::reflect(bi::TypeBuilder<RewardManager>& t) {
    t.field("smallReward", &RewardManager::smallReward);
    t.field("bigReward", &RewardManager::bigReward);
}
