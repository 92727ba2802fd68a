/*
 * Turns the promotion list's JSON text into entries, refusing the whole list at the first
 * malformed one instead of returning part of it. Load reads and parses the text, checks the outer
 * shape, then takes the entries in file order, with read_string handling their text fields.
 * Failure is an empty optional, with the reason left in `why`.
 */
#include "services/CPVideoList.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/AssetCache.h"

namespace Orvella {
namespace {

using nlohmann::json;

// A missing field counts as success and leaves `out` as it was, so the entry keeps its default. A
// field that is present but null fails, since null is not a string.
bool read_string(const json& entry, const char* field, std::string& out, std::string& why) {
    if (!entry.contains(field)) return true;
    if (!entry[field].is_string()) {
        why = std::string(field) + ": expected a string";
        return false;
    }
    out = entry[field].get<std::string>();
    return true;
}

}  // namespace

std::optional<CPVideoList> CPVideoList::Load(bi::AssetCache& assets, const std::string& path,
                                             std::string& why) {
    const auto text = assets.read_text(path, why);
    if (!text) return std::nullopt;
    json root;
    try {
        root = json::parse(*text);
    } catch (const json::parse_error& e) {
        why = path + ": " + e.what();
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("list") || !root["list"].is_array()) {
        why = path + ": expected { \"list\": [ { \"name\": ..., \"videoClip\": ..., ... } ] }";
        return std::nullopt;
    }
    CPVideoList videos;
    const json& entries = root["list"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const json& entry = entries[i];
        const std::string place = path + ": /list/" + std::to_string(i);
        if (!entry.is_object()) {
            why = place + ": expected an object";
            return std::nullopt;
        }
        VideoAndUrl video;
        std::string field_why;
        if (!read_string(entry, "name", video.name, field_why) ||
            !read_string(entry, "videoClip", video.videoClip, field_why) ||
            !read_string(entry, "iosUrl", video.iosUrl, field_why) ||
            !read_string(entry, "androidUrl", video.androidUrl, field_why)) {
            // A number as the second entry's "name" gives the path followed by ": /list/1/name:
            // expected a string"; indices count from 0.
            why = place + "/" + field_why;
            return std::nullopt;
        }
        if (entry.contains("weight")) {
            const json& weight = entry["weight"];
            // The type test comes first because get<double> throws on a value that is not a
            // number. A weight of 0 is accepted.
            if (!weight.is_number() || weight.get<double>() < 0 ||
                !std::isfinite(weight.get<double>())) {
                why = place + "/weight: expected a number of at least 0";
                return std::nullopt;
            }
            video.weight = weight.get<float>();
        }
        videos.list.push_back(std::move(video));
    }
    return videos;
}

}  // namespace Orvella
