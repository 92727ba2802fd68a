#pragma once
// A quick reader for the JSON our files are made of, into the same tree nlohmann's parser builds
// (the same value types, the last of repeated keys kept). It takes well-formed text with UTF-8
// strings, integers that fit 64 bits and finite numbers, nested at most `max_depth` levels; for
// anything else (an error, a \u escape, a byte order mark, a number out of range) it returns
// false, and the caller hands the text to nlohmann's parser, which takes or words it exactly.

#include <nlohmann/json.hpp>
#include <string_view>

namespace bi {

// Told about the strings and objects of a text as they are read, so that a reader looking for
// some of them needs no second walk over the tree (on a big file that costs as much again).
class JsonListener {
public:
    virtual ~JsonListener() = default;
    // Each string value (not member names), as it stands in the tree.
    virtual void string_value(const std::string& value) = 0;
    // Each object once it is read whole, inner objects before the ones holding them.
    virtual void object_read(const nlohmann::json::object_t& members) = 0;
};

bool parse_plain_json(std::string_view text, nlohmann::json& out, int max_depth,
                      JsonListener* listener = nullptr);
// Tells `listener` about `j` as parse_plain_json would while reading it (for a tree nlohmann's
// parser made).
void tell_json(const nlohmann::json& j, JsonListener& listener);

}  // namespace bi
