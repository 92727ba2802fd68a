#pragma once
// How a hiding spot is coloured: which of the level's masks a hider must match.

#include <cstdint>
#include <iterator>

#include "platform/core/FieldCodec.h"

enum class Pattern : int32_t {
    SingleColor = 0,
    DoubleColor = 1,
};

template <>
struct bi::EnumNames<Pattern> {
    static constexpr const char* const names[] = {"SingleColor", "DoubleColor"};
    static constexpr size_t count = std::size(names);
};
