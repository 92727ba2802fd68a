/*
 * Lets an address out to the application's opener only when it passes is_openable_url; a refused
 * one is logged through printable instead.
 */
#include "platform/external/ExternalUrl.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"

namespace bi {
namespace {

// The prefix must be lower case, since only the text is lowered. The size test keeps std::equal
// from reading past a short text.
bool starts_with_no_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               // tolower is undefined for negative char values, hence the cast.
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

// The address as a log line may show it: control characters become '?'.
std::string printable(std::string url) {
    for (char& c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return url;
}

}  // namespace

bool is_openable_url(std::string_view url) {
    const bool all_printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
    if (!all_printable) return false;
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("market://")})
        if (starts_with_no_case(url, scheme)) return url.size() > scheme.size();
    return false;
}

bool open_external_url(Engine& engine, const std::string& url) {
    if (!is_openable_url(url)) {
        engine.log().error("refused to open \"" + printable(url) +
                           "\": only https: and market: addresses are opened");
        return false;
    }
    engine.app().open_url(url);
    return true;
}

}  // namespace bi
