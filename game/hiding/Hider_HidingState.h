#pragma once
// The bot heads for a free hiding spot and takes it on arrival, unless another hider was there
// first; a bot that draws the spot it has just left, or finds none free, wanders instead.

#include "game/hiding/IHider_State.h"

class Hider_HidingState : public IHider_State {
public:
    IHider_State* DoStart(Hider_Bot& hiderBot) override;
    IHider_State* DoUpdate(Hider_Bot& hiderBot) override;
    IHider_State* FindEmptySlotForBot(Hider_Bot& hiderBot);

    // How near the spot's centre a bot must stand to take it.
    static constexpr float arrive_distance = 0.2f;
};
