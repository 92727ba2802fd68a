// The wander state of the computer-controlled seeker: it stops where it is, then walks from
// random point to random point (a new one the frame after it comes within 1.75 of the last)
// until a hider is out of hiding (follow) or the hiding player has finished painting (scan).

#include "game/seeking/Seeker_WanderState.h"

#include "game/hiding/PlayerMode.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

void Seeker_WanderState::DoEnter(Seeker_Bot& seekerBot) {
    if (seekerBot.agent) {
        seekerBot.agent->warp(seekerBot.transform().position());
        seekerBot.agent->set_destination(seekerBot.transform().position());
    }
    seekerBot.game_object().set_name("Wandering..");
    seekerBot.SetTrigger("Run");
}

void Seeker_WanderState::DoExit(Seeker_Bot&) {
    startWandering = false;
}

void Seeker_WanderState::DoUpdate(Seeker_Bot& seekerBot) {
    const Hider_Bot* bot = GetNotHidingBot();
    const Hider* player = GetNotHidingPlayer();
    if (!player && PlayerMode::Instance && PlayerMode::Instance->canScan) {
        seekerBot.SetState(seekerBot.scanState);
    } else if (bot || player) {
        seekerBot.SetState(seekerBot.playerFollowState);
    } else if (!startWandering) {
        startWandering = true;
        seekerBot.GoToRandomPoint();
    }
    const bi::NavMeshAgent* agent = seekerBot.agent.get();
    if (startWandering && agent && !agent->path_pending() &&
        agent->remaining_distance() <= arrive_distance)
        startWandering = false;
}

void Seeker_WanderState::Wander(Seeker_Bot& seekerBot) {
    seekerBot.SetTriggerUnlessIn("Run");
    if (seekerBot.currentState == &seekerBot.wanderState) seekerBot.GoToRandomPoint();
}

Hider_Bot* Seeker_WanderState::GetNotHidingBot() {
    return Seeker_Bot::FirstExposedBot();
}

Hider* Seeker_WanderState::GetNotHidingPlayer() {
    return Seeker_Bot::ExposedPlayer();
}
