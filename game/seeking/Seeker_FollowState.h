#pragma once
// The seeker chases the nearest hider that is not hiding (bots before the player on a tie),
// turns to face it on arrival, goes to scan the player's spot once the player has finished
// painting there, and wanders when nobody is in sight.

#include "game/seeking/ISeeker_State.h"

namespace bi {
class Transform;
}
class Hider;
class Hider_Bot;

class Seeker_FollowState : public ISeeker_State {
public:
    void DoEnter(Seeker_Bot& seekerBot) override;
    void DoUpdate(Seeker_Bot& seekerBot) override;
    void DoExit(Seeker_Bot& seekerBot) override;

    // The nearest not-hiding candidate: active roster bots in order, then the player.
    bi::Transform* GetNearestHider(Seeker_Bot& seekerBot);
    Hider* GetNotHidingPlayer();
    Hider_Bot* GetNotHidingHider();
};
