/*
 * Turns the words of one `prefs` call into a Request, checks it, then opens the store and carries
 * out the verb. Usage errors, including a `set` value that does not fit its type, end the call
 * before PrefsStore::open is reached. After that, list and get write their answers to `out`, while
 * set and delete change the store; a log sink sends the store's messages to `err`, next to the
 * command's own.
 */
#include "app/sim/PrefsCommand.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace bi {

namespace {

constexpr std::string_view usage_line =
    "usage: prefs list|get KEY|set KEY int|float|string VALUE|delete KEY|delete --all --db PATH";

// One parsed call. parse() fills it in and has already matched the number of words to the verb, so
// prefs_command can index `words` without checking.
struct Request {
    std::string verb;
    std::string db;
    bool all = false;
    std::vector<std::string> words;  // positional arguments after the verb
};

// Only the exact words "--db" and "--all" are options, so a value such as "-5" stays a value;
// "--" ends the options for a key or value that is one of them.
std::optional<Request> parse(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    Request request{args[0], {}, false, {}};
    bool options = true;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--db") {
            // The word after --db is taken as it stands, even if it looks like an option. With no
            // word left, the call is bad usage.
            if (++i == args.size()) return std::nullopt;
            request.db = args[i];
        } else if (options && arg == "--all") {
            request.all = true;
        } else {
            request.words.push_back(arg);
        }
    }
    if (request.db.empty()) return std::nullopt;
    size_t words = request.words.size();
    const std::string& verb = request.verb;
    // --all goes with delete alone and replaces its key: `delete --all` takes no words, `delete
    // KEY` takes one.
    bool ok = (verb == "list" && words == 0 && !request.all) ||
              (verb == "get" && words == 1 && !request.all) ||
              (verb == "set" && words == 3 && !request.all) ||
              (verb == "delete" && words == (request.all ? 0u : 1u));
    if (!ok) return std::nullopt;
    return request;
}

// The number must fill the whole text: from_chars stops at the first character it cannot use, so
// "12x" leaves `end` short of the end and is refused. It skips no leading spaces and takes no "+".
template <class Number>
std::optional<Number> parse_number(const std::string& text) {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Checks the value against its type before the store is opened, so bad usage touches no file.
bool valid_value(PrefType type, const std::string& text) {
    switch (type) {
        case PrefType::int_value:
            return parse_number<int>(text).has_value();
        case PrefType::float_value:
            return parse_number<float>(text).has_value();
        case PrefType::string_value:
            return true;
    }
    return false;
}

// Dereferences the parsed number unchecked, so valid_value must have accepted the same type and
// text first.
bool set_value(PrefsStore& store, const std::string& key, PrefType type, const std::string& text) {
    switch (type) {
        case PrefType::int_value:
            return store.set_int(key, *parse_number<int>(text));
        case PrefType::float_value:
            return store.set_float(key, *parse_number<float>(text));
        case PrefType::string_value:
            return store.set_string(key, text);
    }
    return false;
}

}  // namespace

int prefs_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto request = parse(args);
    std::optional<PrefType> type;
    if (request && request->verb == "set") {
        type = pref_type_from_string(request->words[1]);
        // Dropping the request sends a bad type or value down the same usage path as a failed
        // parse.
        if (!type || !valid_value(*type, request->words[2])) request.reset();
    }
    if (!request) {
        err << usage_line << '\n';
        return 2;
    }

    Log log(false);
    log.add_sink([&err](const LogLine& line) {
        err << '[' << to_string(line.level) << "] " << line.text << '\n';
    });
    PrefsStore store = PrefsStore::open(request->db, log);
    // Answering from an empty in-memory store would report the file's contents wrongly.
    if (store.in_memory()) return 1;

    const auto& words = request->words;
    if (request->verb == "list") {
        for (const auto& entry : store.keys())
            out << entry.key << '\t' << to_string(entry.type) << '\t' << entry.value << '\n';
        return 0;
    }
    if (request->verb == "set") return set_value(store, words[0], *type, words[2]) ? 0 : 1;
    // Only delete can get here with `all` set, since parse refuses it for the other verbs.
    if (request->all) return store.erase_all() ? 0 : 1;

    const std::string& key = words[0];
    auto entry = store.find(key);
    // get needs the entry itself, because its value is printed below; delete needs only to know
    // that the key is there.
    if (!(request->verb == "get" ? entry.has_value() : store.has(key))) {
        err << "prefs: no key \"" << key << "\" in " << request->db << '\n';
        return 1;
    }
    if (request->verb == "get") {
        out << entry->value << '\n';
        return 0;
    }
    return store.erase(key) ? 0 : 1;
}

}  // namespace bi
