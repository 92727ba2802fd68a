/*
 * Decides whether the store's mark is lit, by looking for a tile that the balance covers and the
 * save does not hold. It looks again at its start, on each balance change and on each store pick
 * while enabled.
 */
#include "game/economy/StoreExclamation.h"

#include "game/economy/CurrencyManager.h"
#include "game/economy/Store.h"
#include "game/economy/StoreTile.h"
#include "platform/core/ComponentRegistry.h"

namespace {
int balance() {
    return CurrencyManager::Instance ? CurrencyManager::Instance->TotalAmount() : 0;
}
}  // namespace

void StoreExclamation::on_enabled() {
    CurrencyManager::OnCurrencyAmountChanged.add(this, &StoreExclamation::CanBuyNewItem);
    Store::OnNewSkinPicked.add(this, &StoreExclamation::on_pick);
}

void StoreExclamation::on_disabled() {
    CurrencyManager::OnCurrencyAmountChanged.remove(this, &StoreExclamation::CanBuyNewItem);
    Store::OnNewSkinPicked.remove(this, &StoreExclamation::on_pick);
}

void StoreExclamation::on_play_begins() {
    CanBuyNewItem(balance());
}

// A purchase raises the balance event before the tile is recorded as owned, so the mark may still
// count that tile. The pick event comes after the record and corrects it; it also covers free
// unlocks, which leave the balance alone.
void StoreExclamation::on_pick(int, StoreType) {
    CanBuyNewItem(balance());
}

void StoreExclamation::CanBuyNewItem(int amount) {
    if (!exclamationMark) return;
    bool affordable = false;
    for (const auto& tile : storeTiles) {
        // A tile that never started has no store yet; its place in the scene tells.
        const Store* store = tile ? tile->game_object().get_component_in_parent<Store>() : nullptr;
        // The price is compared first, so the saved list is read only for affordable tiles.
        if (store && tile->cost <= amount &&
            !Store::SavedAsOwned(engine(), store->storeType, tile->id)) {
            affordable = true;
            break;
        }
    }
    exclamationMark->set_active(affordable);
}

void StoreExclamation::reflect(bi::TypeBuilder<StoreExclamation>& t) {
    t.field("storeTiles", &StoreExclamation::storeTiles);
    t.field("exclamationMark", &StoreExclamation::exclamationMark);
    t.method("CanBuyNewItem", &StoreExclamation::CanBuyNewItem);
}
