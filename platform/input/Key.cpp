/*
 * Translates keys to their script names and back through one table indexed by the key's value.
 */
#include "platform/input/Key.h"

#include <array>

namespace bi {

namespace {

// Must follow the order of `Key`: "0" is entry 26, as is `digit0`.
constexpr std::array<std::string_view, key_count> names = {
    "a", "b", "c", "d",     "e",      "f",      "g",    "h",     "i",  "j",    "k",
    "l", "m", "n", "o",     "p",      "q",      "r",    "s",     "t",  "u",    "v",
    "w", "x", "y", "z",     "0",      "1",      "2",    "3",     "4",  "5",    "6",
    "7", "8", "9", "space", "return", "escape", "left", "right", "up", "down",
};

}  // namespace

// `at` throws for a value outside the enum.
std::string_view key_name(Key key) {
    return names.at(size_t(key));
}

// Matches exactly, case included; an unknown name gives `nullopt`.
std::optional<Key> key_named(std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return Key(i);
    return std::nullopt;
}

}  // namespace bi
