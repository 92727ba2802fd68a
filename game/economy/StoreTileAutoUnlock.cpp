// A character tile. At the list's first start (no "isPickedAuto" yet) character 0 unlocks and is
// picked; a character whose level the player has passed is recorded as owned once, at the first
// start of the list after that.

#include "game/economy/StoreTileAutoUnlock.h"

#include <string>

#include "game/economy/StoreAutoUnlock.h"
#include "game/levelflow/LevelManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Text.h"

void StoreTileAutoUnlock::on_play_begins() {
    listen_and_read_owned();
    const bi::PrefsStore& prefs = bi::save_store(engine());
    if (!prefs.has(StoreAutoUnlock::IsPicked) && id == 0) Unlock(true);
    picked = prefs.get_int(StoreAutoUnlock::IsPicked, 0) == id;
    const int completed = LevelManager::Instance ? LevelManager::Instance->infiniteLevel : 0;
    if (cost < completed && !owned) Unlock(false);
    UpdateUI();
}

StoreKeys StoreTileAutoUnlock::keys() const {
    return {StoreAutoUnlock::UnlockedTileIdCount, StoreAutoUnlock::UnlockedTileIds,
            StoreAutoUnlock::IsPicked};
}

void StoreTileAutoUnlock::pick_me() {
    if (StoreAutoUnlock::Instance) StoreAutoUnlock::Instance->UpdateUI(*this);
}

void StoreTileAutoUnlock::Unlock(bool v) {
    record_owned();
    if (v) pick_me();
    if (buyButton) buyButton->set_active(false);
}

void StoreTileAutoUnlock::UpdateUI() {
    for (const auto& label : costText)
        if (label) label->text = "Level " + std::to_string(cost);
    show_looks();
}

void StoreTileAutoUnlock::reflect(bi::TypeBuilder<StoreTileAutoUnlock>& t) {
    t.inherit<StoreTileBase>();
}
