#pragma once
// The saved list of owned ids of a store or of the character list: a count under one key and
// one int entry per index under the list prefix followed by the index in decimal ("...Seeker12"),
// appended in unlock order and never rewritten.

#include <string_view>
#include <vector>

namespace bi {
class Engine;
}

namespace economy {

// No play appends anywhere near this many entries; a count past it is a damaged save.
inline constexpr int max_owned_entries = 1024;

// Entries 0 to count - 1, each read with default 0 (a missing or damaged entry reads as id 0). A
// count past max_owned_entries is read up to that bound, with a warning, so a damaged save
// cannot stall the game.
std::vector<int> read_owned_ids(bi::Engine& engine, std::string_view count_key,
                                std::string_view list_prefix);
// Stores `id` as the next entry and counts it.
void append_owned_id(bi::Engine& engine, std::string_view count_key, std::string_view list_prefix,
                     int id);

}  // namespace economy
