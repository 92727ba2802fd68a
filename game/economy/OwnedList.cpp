/*
 * Reads and extends id lists kept in the save as a count plus numbered entries. Reading trusts the
 * count only up to a bound, and appending writes at the index the count gives.
 */
#include "game/economy/OwnedList.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"

namespace economy {

namespace {
std::string entry_key(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}
}  // namespace

std::vector<int> read_owned_ids(bi::Engine& engine, std::string_view count_key,
                                std::string_view list_prefix) {
    const bi::PrefsStore& prefs = bi::save_store(engine);
    int count = prefs.get_int(count_key, 0);
    if (count > max_owned_entries) {
        engine.log().warning("saved list '" + std::string(count_key) + "' counts " +
                             std::to_string(count) + " entries; only the first " +
                             std::to_string(max_owned_entries) + " are read");
        count = max_owned_entries;
    }
    std::vector<int> ids;
    // A negative count never enters the loop and gives an empty list.
    for (int i = 0; i < count; ++i) ids.push_back(prefs.get_int(entry_key(list_prefix, i), 0));
    return ids;
}

void append_owned_id(bi::Engine& engine, std::string_view count_key, std::string_view list_prefix,
                     int id) {
    bi::PrefsStore& prefs = bi::save_store(engine);
    const int n = prefs.get_int(count_key, 0);
    // With a count of 3 the id goes to index 3 and the count becomes 4. The entry is written
    // before the count, so the count never covers an entry not yet stored. Duplicates are not
    // filtered out.
    prefs.set_int(entry_key(list_prefix, n), id);
    prefs.set_int(count_key, n + 1);
}

}  // namespace economy
