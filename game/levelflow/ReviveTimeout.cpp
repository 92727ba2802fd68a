/*
 * Listens for the end of a timer fill while enabled, and then has the player's hider run
 * TryKilling.
 */
#include "game/levelflow/ReviveTimeout.h"

#include "game/hiding/Hider.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/TimerFill.h"
#include "platform/core/ComponentRegistry.h"

void ReviveTimeout::on_enabled() {
    TimerFill::OnTimerFillComplete.add(this, &ReviveTimeout::TimedOut);
}

void ReviveTimeout::on_disabled() {
    TimerFill::OnTimerFillComplete.remove(this, &ReviveTimeout::TimedOut);
}

void ReviveTimeout::TimedOut(bool) {
    // The event is static, not tied to one timer object, hence the check here.
    if (!game_object().active_in_hierarchy() || !PlayerManager::Instance) return;
    if (Hider* player = PlayerManager::Instance->playerHider.get()) player->TryKilling();
}
