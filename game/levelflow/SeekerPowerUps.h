/*
 * Lists the power-up kinds and gives their names as text through an EnumNames specialization.
 */
#pragma once
// The kinds of seeker power-up.

#include <cstddef>
#include <iterator>

enum class SeekerPowerUps { FreezeOpponents = 0, UnpaintAllOpononent = 1 };

namespace bi {
template <class E>
struct EnumNames;
template <>
struct EnumNames<SeekerPowerUps> {
    // Order follows the enumerator values: index 1 is UnpaintAllOpononent.
    static constexpr const char* const names[] = {"FreezeOpponents", "UnpaintAllOpononent"};
    static constexpr size_t count = std::size(names);
};
}  // namespace bi
