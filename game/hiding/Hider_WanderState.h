#pragma once
// The bot walks to random points of the level: between two choices of a spot elsewhere, for the
// whole level in paint war.

#include "game/hiding/IHider_State.h"
#include "platform/core/Ref.h"

class Level;

class Hider_WanderState : public IHider_State {
public:
    IHider_State* DoStart(Hider_Bot& hiderBot) override;
    IHider_State* DoUpdate(Hider_Bot& hiderBot) override;
    IHider_State* FindEmptySlotForBot(Hider_Bot& hiderBot);

    // Random points are whole numbers drawn with these bounds (first included, second excluded).
    static constexpr int wander_from = 9;
    static constexpr int wander_to = -9;
    static constexpr float arrive_distance = 0.2f;

private:
    bool startWandering = false;
    bi::Ref<Level> level;
};
