// The follow state of the computer-controlled seeker.
// - Every frame it chases the nearest hider that is not hiding: the active roster bots in order,
//   then the player; a strictly smaller distance replaces the best, so ties go to the earlier
//   candidate and bots beat the player. The warning icon shows while the player is chased.
// - Once the player has finished painting in a spot (canScan) and is hiding, it goes to scan;
//   with nobody to chase it wanders.
// - Within its stopping distance it stands ("Idle") facing the target; farther it runs.

#include "game/seeking/Seeker_FollowState.h"

#include <limits>

#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/PlayerManager.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

void Seeker_FollowState::DoEnter(Seeker_Bot& seekerBot) {
    if (seekerBot.agent) seekerBot.agent->warp(seekerBot.transform().position());
    seekerBot.game_object().set_name("Following..");
    seekerBot.SetTrigger("Run");
}

void Seeker_FollowState::DoExit(Seeker_Bot& seekerBot) {
    seekerBot.ShowWarning(false);
}

void Seeker_FollowState::DoUpdate(Seeker_Bot& seekerBot) {
    const Hider* player = GetNotHidingPlayer();
    bi::Transform* target = GetNearestHider(seekerBot);
    if (!player && PlayerMode::Instance && PlayerMode::Instance->canScan) {
        seekerBot.SetState(seekerBot.scanState);
    } else if (!target) {
        seekerBot.SetState(seekerBot.wanderState);
        return;
    } else {
        const bi::GameObject& chased = target->game_object();
        const bool shown = seekerBot.warning && seekerBot.warning->active_self();
        if (!shown && chased.get_component<Hider>())
            seekerBot.ShowWarning(true);
        else if (shown && chased.get_component<Hider_Bot>())
            seekerBot.ShowWarning(false);
        if (seekerBot.agent) seekerBot.agent->set_destination(target->position());
    }
    bi::NavMeshAgent* agent = seekerBot.agent.get();
    if (!agent) return;
    if (agent->remaining_distance() < agent->stopping_distance) {
        seekerBot.SetTriggerUnlessIn("Idle");
        agent->update_rotation = false;
        if (!target) return;
        glm::vec3 toward = target->position() - seekerBot.transform().position();
        toward.y = 0;
        // The turn is complete in the frame (the interpolation the seeker was tuned with clamps).
        if (glm::dot(toward, toward) > 0)
            seekerBot.transform().set_rotation(bi::look_rotation(toward));
    } else {
        seekerBot.SetTriggerUnlessIn("Run");
        agent->update_rotation = true;
    }
}

bi::Transform* Seeker_FollowState::GetNearestHider(Seeker_Bot& seekerBot) {
    const glm::vec3 from = seekerBot.transform().position();
    bi::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    auto consider = [&](bi::Transform& candidate) {
        const float distance = glm::distance(candidate.position(), from);
        if (distance < best) {
            best = distance;
            nearest = &candidate;
        }
    };
    if (PlayerManager::Instance)
        for (const auto& bot : PlayerManager::Instance->hiders)
            if (bot && !bot->isHiding && bot->game_object().active_in_hierarchy())
                consider(bot->transform());
    if (Hider* player = GetNotHidingPlayer()) consider(player->transform());
    return nearest;
}

Hider* Seeker_FollowState::GetNotHidingPlayer() {
    return Seeker_Bot::ExposedPlayer();
}

Hider_Bot* Seeker_FollowState::GetNotHidingHider() {
    return Seeker_Bot::FirstExposedBot();
}
