#pragma once
// Which side the player takes in this level, for the components of every room that act only on
// one side. Before the player manager exists the player counts as the seeker.

#include "game/levelflow/PlayerManager.h"

namespace levelflow {

inline bool player_hides() {
    return PlayerManager::Instance && PlayerManager::Instance->isHider;
}

}  // namespace levelflow
