/*
 * Builds a game engine in a fixed order and works out the default folders. make_game_engine()
 * installs the engine's rooms and the save store, then the outside services and the publisher's
 * services on them, and last maps scene numbers to files. A refused setting returns nullptr with
 * `why` filled, which also destroys the half-built engine. No scene is loaded here; that is left
 * to the caller.
 */
#include "app/common/GameSetup.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "game/economy/EconomyComponents.h"
#include "game/hiding/HidingComponents.h"
#include "game/levelflow/LevelflowComponents.h"
#include "game/seeking/SeekingComponents.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/external/ExternalServices.h"
#include "platform/input/Input.h"
#include "platform/nav/NavWorld.h"
#include "platform/paint/PaintModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/ServicesComponents.h"
#include "services/VantrelRuntime.h"

namespace bi {

std::filesystem::path default_content_root() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BLENDIN_CONTENT"); env && *env) return env;
    return BLENDIN_SOURCE_CONTENT;
}

std::filesystem::path default_data_folder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "blendin";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "blendin";
    // With neither variable set, the folder is relative to the working directory.
    return "blendin-data";
}

void install_engine_rooms(Engine& engine) {
    // Bottom-up, in the rooms' order: a room may rely on the ones before it.
    install_render(engine);
    install_physics(engine);
    install_nav(engine);
    install_paint(engine);
    install_input(engine);
    install_ui(engine);
    install_audio(engine);
    install_anim(engine);
    install_tween(engine);
    // The game's component types, so that scene files can name them.
    register_levelflow_components(engine.registry());
    register_economy_components(engine.registry());
    register_hiding_components(engine.registry());
    register_seeking_components(engine.registry());
    Orvella::register_services_components(engine.registry());
}

std::unique_ptr<Engine> make_game_engine(const GameSetupOptions& options, std::string& why) {
    EngineOptions engine_options;
    engine_options.content_root = options.content_root;
    engine_options.data_folder = options.data_folder;
    engine_options.seed = options.seed;
    engine_options.echo_log = options.echo_log;
    auto engine = std::make_unique<Engine>(engine_options);
    install_engine_rooms(*engine);
    // An empty data folder is passed on as an empty path; joining it with the name would give a
    // "save.db" in the working directory.
    install_prefs(*engine, options.data_folder.empty() ? std::filesystem::path()
                                                       : options.data_folder / "save.db");

    // A content folder without the stand-ins' settings (a test's) plays the defaults.
    AdStandInSettings ads;
    // A missing file is accepted only when no profile was asked for. With a profile named, the
    // read is tried anyway, so that it fails with a reason instead of silently playing the
    // defaults.
    if (std::filesystem::exists(options.content_root / AdStandInSettings::file) ||
        !options.ad_profile.empty()) {
        const auto ad_text = engine->assets().read_text(AdStandInSettings::file, why);
        if (!ad_text) return nullptr;
        const auto parsed = AdStandInSettings::parse(*ad_text, options.ad_profile, why);
        if (!parsed) return nullptr;
        ads = *parsed;
    }
    install_external(*engine, ads, options.seed);
    Orvella::install_services(*engine);

    auto text = engine->assets().read_text("settings/scenes.json", why);
    if (!text) return nullptr;
    // With exceptions off, broken JSON comes back as a discarded value, which is no object and so
    // gets the same message as a wrong shape.
    const auto list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        why = "settings/scenes.json: expected { \"scenes\": [\"scenes/....json\", ...] }";
        return nullptr;
    }
    // A scene's number is its place in the list, so reordering the list renumbers the scenes;
    // blendin starts with the first, scene 0. An entry that is not a string is named by its index,
    // such as /scenes/2 for the third.
    for (size_t i = 0; i < list["scenes"].size(); ++i) {
        const auto& path = list["scenes"][i];
        if (!path.is_string()) {
            why = "settings/scenes.json: /scenes/" + std::to_string(i) +
                  ": expected a scene file path";
            return nullptr;
        }
        SceneLoader::register_scene(*engine, int(i), path.get<std::string>());
    }
    return engine;
}

}  // namespace bi
