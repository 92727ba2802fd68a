#pragma once
// The command line of `blendin`, the game in a window:
//   blendin [--data-dir DIR] [--seed N] [--window WxH] [--screenshot FILE [--after SECONDS]]
//           [--frames N] [--dev-keys] [--script FILE | --record FILE] [--ads PROFILE]
// With a script, --screenshot takes the picture when the script ends (so --after does not go
// with it), and --frames counts every frame, the script's too. --record writes what the player
// does as a script when the window closes (or at F2).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace bi {

inline constexpr const char* blendin_usage =
    "usage: blendin [--data-dir DIR] [--seed N] [--window WxH] [--screenshot FILE [--after "
    "SECONDS]] "
    "[--frames N] [--dev-keys] [--script FILE | --record FILE] [--ads PROFILE]";

struct BlendinOptions {
    std::filesystem::path data_dir;  // empty: default_data_folder()
    uint64_t seed = 1;
    bool seed_given = false;
    glm::ivec2 window{540, 960};
    std::filesystem::path
        screenshot;  // written after `after` seconds (0: the first frame), then exit
    double after = 0;
    int frames = 0;  // exit after this many frames; 0 runs until the window closes
    bool dev_keys = false;
    std::filesystem::path script;  // played in the window at the fixed step (app/sim/SCRIPTS.md)
    std::filesystem::path record;  // where the recording of this run is written
    std::string ads;               // the ad stand-ins' profile (content/settings/ad_standins.json)
};

// The options, or nullopt with what was wrong in `why`.
std::optional<BlendinOptions> parse_blendin_options(const std::vector<std::string>& args,
                                                    std::string& why);

}  // namespace bi
