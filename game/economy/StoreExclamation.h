#pragma once
// The mark on the store's control: shown while the balance covers an item not owned yet, so the
// player knows something new can be bought. Ownership is read from the stores' saved lists, so
// the mark is right before the store was ever opened.

#include <vector>

#include "game/economy/StoreType.h"
#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class StoreTile;

class StoreExclamation : public bi::Component {
public:
    std::vector<bi::Ref<StoreTile>> storeTiles;
    bi::Ref<bi::GameObject> exclamationMark;

    void CanBuyNewItem(int amount);

    void on_enabled() override;
    void on_disabled() override;
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<StoreExclamation>& t);

private:
    void on_pick(int id, StoreType storeType);
};
