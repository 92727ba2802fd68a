#pragma once
// Whether the hide tutorial (position 1 of the level sequence) is played, for the components of
// every room that act differently there, and its tutorial's hints.

#include "game/levelflow/LevelManager.h"
#include "game/levelflow/Tutorial.h"

namespace levelflow {

inline bool playing_hide_tutorial() {
    return LevelManager::Instance && LevelManager::Instance->currentLevel == 1;
}

// The tutorial while the hide tutorial is played, else nullptr.
inline Tutorial* hide_tutorial() {
    return playing_hide_tutorial() ? Tutorial::Instance.get() : nullptr;
}

}  // namespace levelflow
