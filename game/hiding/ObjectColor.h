#pragma once
// The colour names of the game's data vocabulary; scene content may carry them, no code reads them.

#include <cstdint>
#include <iterator>

#include "platform/core/FieldCodec.h"

enum class ObjectColor : int32_t {
    Purple = 0,
    Orange = 1,
    Green = 2,
    Yellow = 3,
    Black = 4,
};

template <>
struct bi::EnumNames<ObjectColor> {
    static constexpr const char* const names[] = {"Purple", "Orange", "Green", "Yellow", "Black"};
    static constexpr size_t count = std::size(names);
};
