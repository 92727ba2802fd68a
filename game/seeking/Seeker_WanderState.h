#pragma once
// The seeker walks from random point to random point until some hider is out of hiding (then it
// follows) or the player has finished painting in a spot (then it scans).

#include "game/seeking/ISeeker_State.h"

class Hider;
class Hider_Bot;

class Seeker_WanderState : public ISeeker_State {
public:
    void DoEnter(Seeker_Bot& seekerBot) override;
    void DoUpdate(Seeker_Bot& seekerBot) override;
    void DoExit(Seeker_Bot& seekerBot) override;

    void Wander(Seeker_Bot& seekerBot);
    Hider_Bot* GetNotHidingBot();
    Hider* GetNotHidingPlayer();

    // A point this near counts as reached, and the next frame picks a new one.
    static constexpr float arrive_distance = 1.75f;

private:
    bool startWandering = false;
};
