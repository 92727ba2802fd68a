// A store's tile. It reads its saved state the first time its page is shown: owned when the
// store's owned list holds its id, picked when the picked key holds it. Before the store's first
// start the picked key is absent, and tile 0 then unlocks itself for free and becomes the pick.

#include "game/economy/StoreTile.h"

#include <string>

#include "game/economy/CurrencyManager.h"
#include "game/economy/Store.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Text.h"

namespace {
int balance() {
    return CurrencyManager::Instance ? CurrencyManager::Instance->TotalAmount() : 0;
}
}  // namespace

void StoreTile::on_created() {
    StoreTileBase::on_created();
    store = game_object().get_component_in_parent<Store>();
    if (!store)
        engine().log().error("StoreTile on " + game_object().path() +
                             ": no Store on it or above it");
}

void StoreTile::on_play_begins() {
    if (!store) return;
    listen_and_read_owned();
    const bi::PrefsStore& prefs = bi::save_store(engine());
    if (!prefs.has(keys().picked) && id == 0) Unlock();
    picked = prefs.get_int(keys().picked, 0) == id;
    UpdateUI();
    UpdateBuyText(balance());
}

StoreKeys StoreTile::keys() const {
    return {store->UnlockedTileIdCount, store->UnlockedTileIds, store->IsPicked};
}

void StoreTile::pick_me() {
    if (store) store->UpdateUI(*this);
}

void StoreTile::Unlock() {
    if (!store) return;
    record_owned();
    store->UpdateUI(*this);
    if (buyButton) buyButton->set_active(false);
}

void StoreTile::UpdateUI() {
    for (const auto& label : costText)
        if (label) label->text = std::to_string(cost);
    show_looks();
}

void StoreTile::UpdateBuyText(int amount) {
    const bi::Color color = amount < cost ? bi::colors::red : bi::colors::white;
    for (const auto& label : costText)
        if (label) label->color = color;
}

void StoreTile::reflect(bi::TypeBuilder<StoreTile>& t) {
    t.inherit<StoreTileBase>();
    t.field("store", &StoreTile::store);
}
