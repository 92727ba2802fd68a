#pragma once
// One item of a store: its price on the buy control (red while the balance is short), and the
// frames for locked, owned and picked. A tap on its icon picks it; buying or a free unlock owns
// it for good and picks it.

#include "game/economy/StoreTileBase.h"

class Store;

class StoreTile : public StoreTileBase {
public:
    bi::Ref<Store> store;  // the Store on this object or its parents

    void UpdateUI();
    void Unlock();
    void UpdateBuyText(int amount);

    void on_created() override;
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<StoreTile>& t);

protected:
    StoreKeys keys() const override;
    void pick_me() override;
};
