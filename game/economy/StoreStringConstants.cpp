/*
 * Maps a store type to its set of saved keys, as views of constants that last for the whole
 * program.
 */
#include "game/economy/StoreStringConstants.h"

std::optional<StoreKeys> StoreStringConstants::KeysOf(StoreType type) {
    switch (type) {
        case StoreType::SeekerSkin:
            return StoreKeys{UnlockedTileIdCountSeeker, UnlockedTileIdsSeeker, IsPickedSeeker};
        case StoreType::SeekerWeapon:
            return StoreKeys{UnlockedTileIdCountSeekerWeapon, UnlockedTileIdsSeekerWeapon,
                             IsPickedSeekerWeapon};
        case StoreType::RollerSkin:
            return StoreKeys{UnlockedTileIdCountRoller, UnlockedTileIdsRoller, IsPickedRoller};
    }
    // Reached only by a number cast to the enumeration that matches no case.
    return std::nullopt;
}
