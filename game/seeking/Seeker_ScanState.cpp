// The scan state of the computer-controlled seeker: it walks to the player's spot; within 2 of
// the player it stops and scans ("Scan"), and 2 s later it wanders again. It also scans once it
// has arrived at the spot: a body lying high on a bed stays more than 2 away from where the
// seeker stops, and the seeker would stand there for the rest of the level. It wanders at once
// when the player's spot becomes available (the player has left it), or when there is no spot
// left to watch.

#include "game/seeking/Seeker_ScanState.h"

#include "game/hiding/Hider.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/PlayerManager.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

namespace {

Hider* player_hider() {
    return PlayerManager::Instance ? PlayerManager::Instance->playerHider.get() : nullptr;
}

// The spot of the Hider on the painting mode's character, while there is one.
HidingSpot* watched_spot() {
    const Hider* hider =
        PlayerMode::Instance ? PlayerMode::Instance->game_object().get_component<Hider>() : nullptr;
    return hider ? hider->spot.get() : nullptr;
}

// Where an agent comes to rest: just inside its stopping distance, or on the point itself.
constexpr float arrival_slack = 0.1f;

bool arrived(const bi::NavMeshAgent* agent) {
    return agent && agent->has_path() && !agent->path_pending() &&
           agent->remaining_distance() <= agent->stopping_distance + arrival_slack;
}

}  // namespace

void Seeker_ScanState::DoEnter(Seeker_Bot& seekerBot) {
    seekerBot.game_object().set_name("Scanning..");
    const Hider* player = player_hider();
    if (seekerBot.agent && player && player->spot)
        seekerBot.agent->set_destination(player->spot->GetCenterPos());
    seekerBot.ShowWarning(true);
}

void Seeker_ScanState::DoUpdate(Seeker_Bot& seekerBot) {
    const Hider* player = player_hider();
    if (!startedScanning && player &&
        (glm::distance(seekerBot.transform().position(), player->transform().position()) <
             scan_distance ||
         arrived(seekerBot.agent.get()))) {
        startedScanning = true;
        if (seekerBot.agent) seekerBot.agent->stop();
        seekerBot.SetTrigger("Scan");
        seekerBot.StartWandering(seekerBot);
        return;
    }
    const HidingSpot* spot = watched_spot();
    if (spot && !spot->isAvailable) return;
    if (seekerBot.agent) seekerBot.agent->resume();
    if (PlayerMode::Instance) PlayerMode::Instance->canScan = false;
    seekerBot.SetState(seekerBot.wanderState);
}

void Seeker_ScanState::DoExit(Seeker_Bot& seekerBot) {
    seekerBot.ShowWarning(false);
    startedScanning = false;
}
