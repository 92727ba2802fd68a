#pragma once
// The roster: the player's hider and seeker, the computer-controlled characters still in play as
// hiders, and the computer-controlled seeker of the level. Its object is the parent of every
// character. Role assignment thins the roster out by level position and gives the roles.

#include <vector>

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class Hider;
class Hider_Bot;
class JoystickMovement;
class Seeker;
class Seeker_Bot;

class PlayerManager : public bi::Component {
public:
    static inline bi::Ref<PlayerManager> Instance;

    bool isHider = false;
    std::vector<bi::Ref<Hider_Bot>> hiders;
    std::vector<bi::Ref<bi::GameObject>> allHiders;  // the characters' objects
    bi::Ref<Hider> playerHider;
    bi::Ref<Seeker> playerSeeker;
    bi::Ref<JoystickMovement> joystickMovement;
    bi::Ref<bi::GameObject> cam;
    bi::Ref<Seeker_Bot> seekerBot;

    // Switches off the last `botsToHide` bots of `hiders` and takes them out (at most all).
    void TurnOffBots(int botsToHide);
    void TurnOffAllBots();
    void TurnOnAllPlayersWhenPlayerHider();
    void TurnPlayersWhenPlayerSeeker();
    void SetPlayerAsHiderTut();
    void StartBotsTut();
    void StartBotsBehaviourTut();
    void SetPlayerAsHider();
    void SetPlayerAsSeeker();
    void StartBotsBehaviour();
    // Whether the player's hider was caught (its health ran out) and not revived.
    bool player_caught() const;

    void on_created() override;
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<PlayerManager>& t);

private:
    // Enables the bot's seeker, grows it to 1.15 and takes it out of `hiders` and `allHiders`;
    // returns the seeker, or nullptr (logged) when the bot has none.
    Seeker_Bot* make_seeker(size_t index);
    void grow(bi::GameObject& character);
};
