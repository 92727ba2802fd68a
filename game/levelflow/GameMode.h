#pragma once
// The kind of a level; every part of the game that behaves differently per kind branches on it.

#include <cstdint>
#include <iterator>

#include "platform/core/FieldCodec.h"

enum class GameMode : int32_t {
    HideAndSeek = 0,
    PaintWar = 1,
    Bonus = 2,
};

template <>
struct bi::EnumNames<GameMode> {
    static constexpr const char* const names[] = {"HideAndSeek", "PaintWar", "Bonus"};
    static constexpr size_t count = std::size(names);
};
