/*
 * Decides what the gift button does from FillScreenManager's giftComplete flag. A waiting gift
 * opens the first store with a locked tile and starts a sequence that runs the random unlock. The
 * gift is taken only when that store's owned count has grown.
 */
#include "game/economy/SkinRVManager.h"

#include "game/economy/FillScreenManager.h"
#include "game/economy/Store.h"
#include "game/economy/TabSelection.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

void SkinRVManager::on_created() {
    Instance = this;
}

void SkinRVManager::OnClaimGiftButton() {
    FillScreenManager* gift = FillScreenManager::Instance.get();
    if (!gift || !gift->giftComplete) {
        engine().scenes().load(0);
        return;
    }
    for (size_t i = 0; i < stores.size(); ++i) {
        // The index is also the tab number, so empty slots are skipped here and must not be
        // removed from the list.
        if (!stores[i] || !stores[i]->HasLockedTiles()) continue;
        if (storeScreen) storeScreen->set_active(true);
        if (tabs) tabs->TurnOnTabs(int(i));
        start_sequence(unlock_when_started(stores[i]));
        return;
    }
    // Taken with nothing given, or the button would stay on "Claim" and lead here at each press.
    gift->TakeGift();
    engine().log().info(
        "SkinRVManager: every store item is owned already; the gift has nothing left to give");
}

bi::Sequence SkinRVManager::unlock_when_started(bi::Ref<Store> store) {
    co_await bi::next_frame();
    if (!store) co_return;
    // The store may be destroyed during the wait, so it is checked at each count; a lost store
    // counts as 0.
    const auto owned = [this, store] { return store ? store->OwnedCount() : 0; };
    // Counted before the draw starts, so an item that is owned at once is noticed too.
    const int before = owned();
    store->StartRandomUnlock();
    // The draw runs on the store's page: closed before it ends, the gift waits to be claimed again.
    co_await bi::wait_until(
        [&] { return owned() > before || !store || !store->is_active_and_enabled(); });
    // The wait also ends when the page closes, so the count is compared again: from 3 to 4 takes
    // the gift, still 3 leaves it claimable.
    if (owned() > before && FillScreenManager::Instance) FillScreenManager::Instance->TakeGift();
}

void SkinRVManager::reflect(bi::TypeBuilder<SkinRVManager>& t) {
    t.field("storeScreen", &SkinRVManager::storeScreen);
    t.field("tabs", &SkinRVManager::tabs);
    t.field("stores", &SkinRVManager::stores);
    t.method("OnClaimGiftButton", &SkinRVManager::OnClaimGiftButton);
}
