#pragma once
// The eight achievements; the value is also the index in the achievement list and its rows.

#include <cstddef>
#include <iterator>

enum class AchievementID {
    Paint5Times = 0,
    Paint20Times = 1,
    Paint75Times = 2,
    Complete5Levels = 3,
    Complete15Levels = 4,
    Complete40Levels = 5,
    Earn3Stars5Times = 6,
    Earn3Stars10Times = 7,
};
inline constexpr size_t achievement_count = 8;

namespace bi {
template <class E>
struct EnumNames;
template <>
struct EnumNames<AchievementID> {
    static constexpr const char* const names[] = {
        "Paint5Times",      "Paint20Times",     "Paint75Times",     "Complete5Levels",
        "Complete15Levels", "Complete40Levels", "Earn3Stars5Times", "Earn3Stars10Times",
    };
    static constexpr size_t count = std::size(names);
    static_assert(count == achievement_count);
};
}  // namespace bi
