#pragma once
// The command line of `blendin`, the game in a window:
//   blendin [--data-dir DIR] [--seed N] [--window WxH] [--screenshot FILE [--after SECONDS]]
//           [--frames N] [--dev-keys]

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
    "[--frames N] [--dev-keys]";

struct BlendinOptions {
    std::filesystem::path data_dir;  // empty: default_data_folder()
    uint64_t seed = 1;
    glm::ivec2 window{540, 960};
    std::filesystem::path
        screenshot;  // written after `after` seconds (0: the first frame), then exit
    double after = 0;
    int frames = 0;  // exit after this many frames; 0 runs until the window closes
    bool dev_keys = false;
};

// The options, or nullopt with what was wrong in `why`.
std::optional<BlendinOptions> parse_blendin_options(const std::vector<std::string>& args,
                                                    std::string& why);

}  // namespace bi
