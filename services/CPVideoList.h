#pragma once
// The cross-promotion list, a settings file of the application's resources:
//   { "list": [ { "name": "...", "videoClip": "...", "weight": 2, "iosUrl": "...",
//                 "androidUrl": "https://...?id=..." }, ... ] }

#include <optional>
#include <string>
#include <vector>

#include "services/VideoAndUrl.h"

namespace bi {
class AssetCache;
}

namespace Orvella {

class CPVideoList {
public:
    static constexpr const char* resource_path = "settings/VideoList.json";

    std::vector<VideoAndUrl> list;

    size_t count() const { return list.size(); }
    VideoAndUrl& operator[](size_t i) { return list[i]; }
    const VideoAndUrl& operator[](size_t i) const { return list[i]; }

    // The list in `path`, or none with the reason (file, place, what is wrong) in `why`.
    static std::optional<CPVideoList> Load(bi::AssetCache& assets, const std::string& path,
                                           std::string& why);
};

}  // namespace Orvella
