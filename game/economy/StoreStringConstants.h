#pragma once
// The saved keys of the three stores: a count and a list prefix of owned tile ids, and the
// picked id. A component with no behaviour, so a scene may carry it.

#include <optional>
#include <string_view>

#include "game/economy/StoreType.h"
#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

// One store's keys: the owned list's count, the prefix of its entries ("prefix" + index) and
// the picked id.
struct StoreKeys {
    std::string_view count;
    std::string_view list;
    std::string_view picked;
};

class StoreStringConstants : public bi::Component {
public:
    static constexpr std::string_view UnlockedTileIdCountSeeker = "unlockedTilesCountSeeker";
    static constexpr std::string_view UnlockedTileIdsSeeker = "unlockedTilesSeeker";
    static constexpr std::string_view IsPickedSeeker = "isPickedSeeker";
    static constexpr std::string_view UnlockedTileIdCountSeekerWeapon =
        "unlockedTilesCountSeekWeapon";
    static constexpr std::string_view UnlockedTileIdsSeekerWeapon = "unlockedTilesSeekWeapon";
    static constexpr std::string_view IsPickedSeekerWeapon = "isPickedSeekWeapon";
    static constexpr std::string_view UnlockedTileIdCountRoller = "unlockedTilesCountRoller";
    static constexpr std::string_view UnlockedTileIdsRoller = "unlockedTilesRoller";
    static constexpr std::string_view IsPickedRoller = "isPickedRoller";

    // None for a value outside the enumeration.
    static std::optional<StoreKeys> KeysOf(StoreType type);

    static void reflect(bi::TypeBuilder<StoreStringConstants>&) {}
};
