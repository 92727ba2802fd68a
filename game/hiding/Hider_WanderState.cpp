// The wandering state of a computer-controlled hider.
// - It walks to a random whole-numbered point of the level at its own height; on arrival it
//   chooses a spot other than the one it has just left, or walks to another point (always so in
//   paint war, and while no spot is free).

#include "game/hiding/Hider_WanderState.h"

#include "game/hiding/Hider_Bot.h"
#include "game/levelflow/GameMode.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "platform/core/Engine.h"

IHider_State* Hider_WanderState::DoStart(Hider_Bot& hiderBot) {
    hiderBot.SetTrigger("Run");
    level = LevelManager::Instance ? LevelManager::Instance->GetCurrentLevel() : nullptr;
    return this;
}

IHider_State* Hider_WanderState::DoUpdate(Hider_Bot& hiderBot) {
    if (!startWandering) {
        bi::Random& random = hiderBot.engine().random();
        const float x = float(random.range(wander_from, wander_to));
        const float z = float(random.range(wander_from, wander_to));
        hiderBot.MoveTo({x, hiderBot.transform().position().y, z});
        startWandering = true;
    }
    if (hiderBot.hasReached || !hiderBot.Arrived(arrive_distance)) return this;
    startWandering = false;
    return FindEmptySlotForBot(hiderBot);
}

IHider_State* Hider_WanderState::FindEmptySlotForBot(Hider_Bot& hiderBot) {
    if (level && level->gameMode == GameMode::PaintWar) return this;
    return hiderBot.HeadForFreeSpot() ? static_cast<IHider_State*>(&hiderBot.hiderHidingState)
                                      : this;
}
