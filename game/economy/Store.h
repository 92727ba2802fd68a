#pragma once
// One store (seeker skins, seeker weapons or roller skins): its tiles, bought with coins from the
// wallet and owned for good, one of them picked. The owned ids and the pick are saved under the
// store type's keys. Every pick is announced class-wide, so the looks that show the item follow.

#include <string>
#include <vector>

#include "game/economy/StoreType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bi {
class Engine;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi
class StoreTile;

class Store : public bi::Component {
public:
    // Raised with the picked tile's id and its store's type.
    static inline bi::Event<int, StoreType> OnNewSkinPicked;

    StoreType storeType = StoreType::SeekerSkin;
    std::string UnlockedTileIdCount;
    std::string UnlockedTileIds;
    std::string IsPicked;
    bi::Ref<bi::Text> rvCoinsText;
    std::vector<bi::Ref<StoreTile>> storeTiles;
    bi::Ref<bi::GameObject> exclamationMark;

    // Pays the tile's cost and owns it, when the wallet holds enough; otherwise nothing.
    void Buy(int id);
    // Picks `storeTile` (owned or not) and shows every tile again.
    void UpdateUI(StoreTile& storeTile);
    // Owns every tile of that id for free.
    void UnlockSkin(int id);
    std::vector<StoreTile*> GetUnlockableTiles() const;
    // Colours every price by whether `amount` covers it.
    void RefreshButtonStatus(int amount);
    // A free unlock of one locked tile drawn at random (AnimateRandom).
    void StartRandomUnlock();
    // Whether the saved owned list of `type` holds `id` (tile 0 is everyone's from the start),
    // known before the store's page was ever shown.
    static bool SavedAsOwned(bi::Engine& engine, StoreType type, int id);
    // Some tile is not owned, by the saved list.
    bool HasLockedTiles() const;
    // The saved owned list's length.
    int OwnedCount() const;

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<Store>& t);

private:
    bi::Sequence AnimateRandom();
    StoreTile* tile_of(int id) const;
};
