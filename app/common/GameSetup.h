#pragma once
// What every executable does to make an engine ready for the game: install each room of the
// engine layer (component types, asset loaders, systems), open the save file, register the
// game's scenes by number from content/settings/scenes.json, and start the publisher's
// services on the outside services' stand-ins.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace bi {

struct GameSetupOptions {
    std::filesystem::path content_root;
    std::filesystem::path data_folder;  // empty: no save file (an in-memory store)
    uint64_t seed = 1;
    bool echo_log = true;
    std::string ad_profile;  // the ad stand-ins' profile (content/settings/ad_standins.json);
                             // empty: default
};

// The content folder: $BLENDIN_CONTENT, else the one this build was made from.
std::filesystem::path default_content_root();
// Where the save file and logs live by default: $XDG_DATA_HOME/blendin or ~/.local/share/blendin.
std::filesystem::path default_data_folder();

// A ready engine, or nullptr with the reason (the scene list or the ad stand-ins' settings cannot
// be read, or the ad profile is unknown).
std::unique_ptr<Engine> make_game_engine(const GameSetupOptions& options, std::string& why);

// Only the engine layer and the game's component types, no scenes or save file: for checking
// files and for tests.
void install_engine_rooms(Engine& engine);

}  // namespace bi
