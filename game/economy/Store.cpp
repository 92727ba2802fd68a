// A store. Buying checks the balance only (an owned tile hides its buy control); the wallet's
// deduction raises its balance event, so every enabled store recolours its prices. The random
// unlock draws up to five picks among the locked tiles, waits 0.4 s for each, and owns the last.

#include "game/economy/Store.h"

#include <algorithm>

#include "game/economy/CurrencyManager.h"
#include "game/economy/OwnedList.h"
#include "game/economy/StoreStringConstants.h"
#include "game/economy/StoreTile.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace {
// This is an upper limit: AnimateRandom draws fewer times when fewer tiles are locked.
constexpr size_t random_picks = 5;
constexpr double pick_wait_first = 0.15, pick_wait_second = 0.25;

// Without a wallet in the scene the balance reads as 0, so any tile with a cost above 0 shows its
// price in red.
int balance() {
    return CurrencyManager::Instance ? CurrencyManager::Instance->TotalAmount() : 0;
}
}  // namespace

// The tiles read these three strings through StoreTile::keys(), so they must be set before a tile
// starts. A store type with no keys leaves the scene's values in place.
void Store::on_created() {
    if (const auto keys = StoreStringConstants::KeysOf(storeType)) {
        UnlockedTileIdCount = keys->count;
        UnlockedTileIds = keys->list;
        IsPicked = keys->picked;
    }
}

// The balance may have changed while the store was disabled and not listening, so the prices are
// recoloured at once.
void Store::on_enabled() {
    CurrencyManager::OnCurrencyAmountChanged.add(this, &Store::RefreshButtonStatus);
    RefreshButtonStatus(balance());
}

void Store::on_disabled() {
    CurrencyManager::OnCurrencyAmountChanged.remove(this, &Store::RefreshButtonStatus);
}

void Store::RefreshButtonStatus(int amount) {
    for (const auto& tile : storeTiles)
        if (tile) tile->UpdateBuyText(amount);
}

// The first tile with the id wins. An unknown id logs a warning and gives null, which Buy takes as
// nothing to do.
StoreTile* Store::tile_of(int id) const {
    for (const auto& tile : storeTiles)
        if (tile && tile->id == id) return tile.get();
    engine().log().warning("Store on " + game_object().path() + ": no tile has id " +
                           std::to_string(id));
    return nullptr;
}

void Store::Buy(int id) {
    StoreTile* tile = tile_of(id);
    CurrencyManager* wallet = CurrencyManager::Instance.get();
    // A balance equal to the cost is enough: with 100 coins a tile at 100 is bought, one at 101 is
    // not.
    if (!tile || !wallet || wallet->TotalAmount() < tile->cost) return;
    // The deduction runs the listeners of the balance event, so the tile is held by a Ref and
    // tested again before it is unlocked.
    const bi::Ref<StoreTile> bought(tile);
    wallet->DeductAmount(tile->cost);
    if (bought) bought->Unlock();
}

void Store::UpdateUI(StoreTile& storeTile) {
    // The event is raised before the chosen tile saves its id, so a listener must use the id it is
    // handed, not the saved pick.
    pick_among(storeTiles, storeTile, [this](int id) { OnNewSkinPicked.raise(id, storeType); });
}

void Store::UnlockSkin(int id) {
    for (const auto& tile : storeTiles)
        if (tile && tile->id == id) tile->Unlock();
}

// Goes by the live owned flag, which a tile fills from the save in its own start; HasLockedTiles
// reads the save instead.
std::vector<StoreTile*> Store::GetUnlockableTiles() const {
    std::vector<StoreTile*> out;
    for (const auto& tile : storeTiles)
        if (tile && !tile->owned) out.push_back(tile.get());
    return out;
}

bool Store::SavedAsOwned(bi::Engine& engine, StoreType type, int id) {
    const auto keys = StoreStringConstants::KeysOf(type);
    // A type without keys counts as owned, so it never makes an item look locked or buyable.
    if (id == 0 || !keys) return true;
    const std::vector<int> owned = economy::read_owned_ids(engine, keys->count, keys->list);
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

bool Store::HasLockedTiles() const {
    for (const auto& tile : storeTiles)
        if (tile && !SavedAsOwned(engine(), storeType, tile->id)) return true;
    return false;
}

// Tile 0 counts here only once it is recorded in the list, though SavedAsOwned grants it
// regardless.
int Store::OwnedCount() const {
    const auto keys = StoreStringConstants::KeysOf(storeType);
    return keys ? int(economy::read_owned_ids(engine(), keys->count, keys->list).size()) : 0;
}

void Store::StartRandomUnlock() {
    start_sequence(AnimateRandom());
}

bi::Sequence Store::AnimateRandom() {
    std::vector<bi::Ref<StoreTile>> candidates;
    for (StoreTile* tile : GetUnlockableTiles()) candidates.emplace_back(tile);
    // With 3 locked tiles this gives 3 draws, about 1.2 s; with 8 it gives 5, about 2 s. With
    // none, nothing is unlocked and only the prices are refreshed.
    const size_t picks = std::min(random_picks, candidates.size());
    bi::Ref<StoreTile> last;
    for (size_t i = 0; i < picks; ++i) {
        // Each draw is from the full list, so the same tile may come up again. The Refs let a tile
        // disappear during the waits.
        last = candidates[size_t(engine().random().range(0, int(candidates.size())))];
        co_await bi::wait_seconds(pick_wait_first);
        co_await bi::wait_seconds(pick_wait_second);
    }
    if (last) last->Unlock();
    RefreshButtonStatus(balance());
}

void Store::reflect(bi::TypeBuilder<Store>& t) {
    t.field("storeType", &Store::storeType);
    t.field("UnlockedTileIdCount", &Store::UnlockedTileIdCount);
    t.field("UnlockedTileIds", &Store::UnlockedTileIds);
    t.field("IsPicked", &Store::IsPicked);
    t.field("rvCoinsText", &Store::rvCoinsText);
    t.field("storeTiles", &Store::storeTiles);
    t.field("exclamationMark", &Store::exclamationMark);
    t.method("Buy", &Store::Buy);
    t.method("UnlockSkin", &Store::UnlockSkin);
    t.method("StartRandomUnlock", &Store::StartRandomUnlock);
}
