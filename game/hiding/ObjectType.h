#pragma once
// What kind of object a hiding spot is; selects the double-colour mask template of a character.

#include <cstdint>
#include <iterator>

#include "platform/core/FieldCodec.h"

enum class ObjectType : int32_t {
    Wall = 0,
    Toilet = 1,
    Car = 2,
    Chair = 3,
    Footrest = 4,
    Bed = 5,
    DiagonalWall = 6,
};

template <>
struct bi::EnumNames<ObjectType> {
    static constexpr const char* const names[] = {"Wall",     "Toilet", "Car",         "Chair",
                                                  "Footrest", "Bed",    "DiagonalWall"};
    static constexpr size_t count = std::size(names);
};
