#pragma once
// The hide tutorial (position 1 of the level sequence), whose hints the player hider drives.

#include "game/levelflow/LevelManager.h"
#include "game/levelflow/Tutorial.h"

namespace hiding {

// The tutorial while the hide tutorial is played, else nullptr.
inline Tutorial* hide_tutorial() {
    const bool first = LevelManager::Instance && LevelManager::Instance->currentLevel == 1;
    return first ? Tutorial::Instance.get() : nullptr;
}

}  // namespace hiding
