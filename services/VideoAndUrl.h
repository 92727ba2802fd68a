#pragma once
// One promoted game of the cross-promotion list: its name (for log lines), its video, its
// relative chance of being shown and its store pages.

#include <optional>
#include <string>

namespace Orvella {

struct VideoAndUrl {
    std::string name;
    std::string videoClip;  // a path under content/; empty: no video
    float weight = 0;
    std::string iosUrl;
    std::string androidUrl;

    // The store page of the running platform (Android).
    const std::string& url() const { return androidUrl; }
    // The application identifier after the first "?id=" of the Android page, if it has one.
    std::optional<std::string> bundleID() const {
        const size_t at = androidUrl.find("?id=");
        if (at == std::string::npos) return std::nullopt;
        return androidUrl.substr(at + 4);
    }
};

}  // namespace Orvella
