#pragma once
// The three stores: skins of the seeker, weapons of the seeker, skins of the paint roller.

#include <cstddef>
#include <iterator>

enum class StoreType {
    SeekerSkin = 0,
    SeekerWeapon = 1,
    RollerSkin = 2,
};

namespace bi {
template <class E>
struct EnumNames;
template <>
struct EnumNames<StoreType> {
    static constexpr const char* const names[] = {"SeekerSkin", "SeekerWeapon", "RollerSkin"};
    static constexpr size_t count = std::size(names);
};
}  // namespace bi
