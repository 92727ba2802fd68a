#pragma once
// The kinds of tween a Tweener plays; values 3 to 5 are shakes, 6 to 8 punches.

#include <cstddef>
#include <iterator>

enum class TweenType {
    Scale = 0,
    Rotate = 1,
    Move = 2,
    ShakeScale = 3,
    ShakeRoate = 4,
    ShakePosition = 5,
    PunchScale = 6,
    PunchRotate = 7,
    punchPosion = 8,
    FadeUI = 9,
};

namespace bi {
template <class E>
struct EnumNames;
template <>
struct EnumNames<TweenType> {
    static constexpr const char* const names[] = {
        "Scale",         "Rotate",     "Move",        "ShakeScale",  "ShakeRoate",
        "ShakePosition", "PunchScale", "PunchRotate", "punchPosion", "FadeUI",
    };
    static constexpr size_t count = std::size(names);
};
}  // namespace bi
