#pragma once
// The character list: the looks the player hides as, each unlocked once enough levels are
// completed ("Level {0}") and then picked with a tap. The pick ("isPickedAuto") is announced
// class-wide, so the character look follows it.

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class StoreTileAutoUnlock;

class StoreAutoUnlock : public bi::Component {
public:
    static inline bi::Ref<StoreAutoUnlock> Instance;
    // Raised with the character id when a character is picked.
    static inline bi::Event<int> OnNewCharacterPicked;

    static constexpr std::string_view UnlockedTileIdCount = "autoUnlockedTilesCount";
    static constexpr std::string_view UnlockedTileIds = "autoUnlockedTiles";
    static constexpr std::string_view IsPicked = "isPickedAuto";

    std::vector<bi::Ref<StoreTileAutoUnlock>> storeTiles;
    bi::Ref<bi::GameObject> exclamationMark;

    // Picks `storeTile` (owned or not) and shows every tile again.
    void UpdateUI(StoreTileAutoUnlock& storeTile);
    std::vector<StoreTileAutoUnlock*> GetUnlockableTiles() const;

    void on_created() override;

    static void reflect(bi::TypeBuilder<StoreAutoUnlock>& t);
};
