/*
 * Measures the player's distance on each frame until the hint is spent, with said_ as the quick
 * local answer and the save as the one shared by hints with the same key.
 */
#include "game/levelflow/FirstTimeHint.h"

#include <glm/geometric.hpp>

#include "game/hiding/Hider.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/Toast.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/prefs/SaveData.h"

void FirstTimeHint::on_play_begins() {
    // An empty key counts as said, so such a hint stays silent.
    said_ = key.empty() || bi::save_store(engine()).has(key);
}

void FirstTimeHint::on_frame() {
    if (said_ || !Toast::Instance || !PlayerManager::Instance) return;
    const Hider* player = PlayerManager::Instance->playerHider.get();
    if (!player || !player->game_object().active_in_hierarchy()) return;
    glm::vec3 apart = player->transform().position() - transform().position();
    // Height is dropped: an offset of (2, 5, 2) measures about 2.83 and is within 3.5.
    apart.y = 0;
    if (glm::length(apart) > distance) return;
    said_ = true;
    bi::PrefsStore& prefs = bi::save_store(engine());
    if (prefs.has(key)) return;  // another of its kind said it in this level
    prefs.set_int(key, 1);
    Toast::Instance->Show(message);
}

void FirstTimeHint::reflect(bi::TypeBuilder<FirstTimeHint>& t) {
    t.field("key", &FirstTimeHint::key);
    t.field("message", &FirstTimeHint::message);
    t.field("distance", &FirstTimeHint::distance);
}
