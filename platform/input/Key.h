#pragma once
// The keys the game reads, independent of the window library: letters, digits, space, return,
// escape and the arrows. The window maps its own key codes to these; scripts may use the names.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bi {

// clang-format off
enum class Key : uint8_t {
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
    space, enter, escape, left, right, up, down,
};
// clang-format on
inline constexpr size_t key_count = size_t(Key::down) + 1;

// "a".."z", "0".."9", "space", "return", "escape", "left", "right", "up", "down".
std::string_view key_name(Key key);
std::optional<Key> key_named(std::string_view name);

}  // namespace bi
