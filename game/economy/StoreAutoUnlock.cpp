/*
 * Keeps the character list's single pick and announces it to the whole class; tiles reach the list
 * through Instance, which is set on creation so that it is there when they start.
 */
#include "game/economy/StoreAutoUnlock.h"

#include "game/economy/StoreTileAutoUnlock.h"
#include "platform/core/ComponentRegistry.h"

void StoreAutoUnlock::on_created() {
    Instance = this;
}

void StoreAutoUnlock::UpdateUI(StoreTileAutoUnlock& storeTile) {
    pick_among(storeTiles, storeTile, [](int id) { OnNewCharacterPicked.raise(id); });
}

// Relies on each tile's live owned flag.
std::vector<StoreTileAutoUnlock*> StoreAutoUnlock::GetUnlockableTiles() const {
    std::vector<StoreTileAutoUnlock*> out;
    for (const auto& tile : storeTiles)
        if (tile && !tile->owned) out.push_back(tile.get());
    return out;
}

void StoreAutoUnlock::reflect(bi::TypeBuilder<StoreAutoUnlock>& t) {
    t.field("storeTiles", &StoreAutoUnlock::storeTiles);
    t.field("exclamationMark", &StoreAutoUnlock::exclamationMark);
}
