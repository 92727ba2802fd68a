#pragma once
// A quick reader for the JSON our files are made of, into the same tree nlohmann's parser builds
// (the same value types, the last of repeated keys kept). It takes well-formed text with UTF-8
// strings, integers that fit 64 bits and finite numbers, nested at most `max_depth` levels; for
// anything else (an error, a \u escape, a byte order mark, a number out of range) it returns
// false, and the caller hands the text to nlohmann's parser, which takes or words it exactly.

#include <nlohmann/json.hpp>
#include <string_view>

namespace bi {

bool parse_plain_json(std::string_view text, nlohmann::json& out, int max_depth);

}  // namespace bi
