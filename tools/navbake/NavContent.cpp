/*
 * Bakes the navigation meshes of the scenes named in the settings list and returns them in memory,
 * writing nothing to disk. Each scene is parsed, built inside a batch, searched for surfaces and
 * then cancelled before the next one starts. The first scene that fails ends the run, and files
 * may then hold a partial result.
 */
#include "tools/navbake/NavContent.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavBake.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/SceneLoader.h"

namespace navbake {

bool navigation_files(bi::Engine& engine, std::vector<NavFile>& files, std::string& why) {
    const auto list_text = engine.assets().read_text("settings/scenes.json", why);
    if (!list_text) return false;
    // With exceptions off, bad JSON yields a discarded value, which fails the is_object test
    // below.
    const auto list = nlohmann::json::parse(*list_text, nullptr, false);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        why = "settings/scenes.json: expected { \"scenes\": [\"scenes/....json\", ...] }";
        return false;
    }
    files.clear();
    for (const auto& scene : list["scenes"]) {
        if (!scene.is_string()) {
            why = "settings/scenes.json: a scene is not a path";
            return false;
        }
        const std::string path = scene.get<std::string>();
        const auto parsed = bi::SceneLoader::parse(engine.assets().content_root(), path, why);
        if (!parsed) return false;
        // Built and never woken: the levels as they stand in the file, no game code run.
        bi::Scene::Build batch(engine.scene());
        std::vector<bi::GameObject*> roots;
        bool ok = bi::SceneLoader::build(engine, *parsed, why, &roots);
        // After a failed build the loop runs over an empty list, so control still reaches the
        // cancel below.
        for (bi::GameObject* root : ok ? roots : std::vector<bi::GameObject*>{})
            for (bi::NavMeshSurface* surface :
                 root->get_components_in_children<bi::NavMeshSurface>(true)) {
                NavFile file;
                std::string error;
                if (!bi::prepare_navigation(*surface, engine.log(), file.path, file.bytes, error)) {
                    why = path + ": " + surface->game_object().path() + ": " + error;
                    ok = false;
                    break;
                }
                files.push_back(std::move(file));
            }
        // Cancelled on success and failure alike, before ok is tested; the results already sit in
        // files.
        batch.cancel();
        if (!ok) return false;
    }
    std::sort(files.begin(), files.end(),
              [](const NavFile& a, const NavFile& b) { return a.path < b.path; });
    // unique only drops neighbours, so it needs the sort above. Which duplicate survives is not
    // fixed, so entries with equal paths are expected to hold equal bytes.
    files.erase(std::unique(files.begin(), files.end(),
                            [](const NavFile& a, const NavFile& b) { return a.path == b.path; }),
                files.end());
    return true;
}

}  // namespace navbake
