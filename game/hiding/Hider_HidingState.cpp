// The hiding state of a computer-controlled hider.
// - It asks the holder for a free enabled spot; none free, or the spot it has just left, sends
//   it wandering first.
// - On arrival it takes the spot if it is still available (the spot then places it); if another
//   hider took it first it picks another one on that frame.

#include "game/hiding/Hider_HidingState.h"

#include "game/hiding/Hider_Bot.h"
#include "game/hiding/HidingSpot.h"

IHider_State* Hider_HidingState::DoStart(Hider_Bot& hiderBot) {
    return FindEmptySlotForBot(hiderBot);
}

IHider_State* Hider_HidingState::FindEmptySlotForBot(Hider_Bot& hiderBot) {
    return hiderBot.HeadForFreeSpot() ? static_cast<IHider_State*>(this)
                                      : &hiderBot.hiderWanderState;
}

IHider_State* Hider_HidingState::DoUpdate(Hider_Bot& hiderBot) {
    if (hiderBot.hasReached || !hiderBot.Arrived(arrive_distance)) return this;
    HidingSpot* spot = hiderBot.spot.get();
    if (!spot || !spot->isAvailable) return FindEmptySlotForBot(hiderBot);
    spot->isAvailable = false;
    spot->SetPosAndPoseBot(hiderBot.transform());
    return this;
}
