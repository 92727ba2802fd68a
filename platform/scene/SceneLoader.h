#pragma once
// Scene and template files (JSON). A scene is a list of root objects:
//
//   { "objects": [
//       { "name": "Managers", "tag": "Untagged", "layer": 0, "active": true,
//         "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "LevelManager", "enabled": true, "levels": ["Levels/Level1"] }
//         ], "children": [ ... ] },
//       { "template": "templates/character.json", "name": "Bot1", "position": [2, 0, 0],
//         "components": [ { "type": "Hider_Bot", "speed": 3 } ],
//         "overrides": { "Body/Hat": { "active": false } } } ] }
//
// A template file holds one object of the same form. A placed template may change the root's
// name, tag, layer, activation and pose, set fields of the root's components ("components",
// adding the component when the root lacks it), add children, and change objects inside it by
// path ("overrides"). References are object paths: in a scene from a root object
// ("Canvas/StartScreen/Play"), in a template from the template's root ("Body/Hat", "." for the
// root itself). Assets are paths under the content folder.
//
// Loading is two passes: create every object and read every field, then resolve references.
// A bad file is refused whole with one line "file: /json/pointer: reason" and nothing of it is
// left in the scene.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bi {

class Engine;
class GameObject;

// A scene file and every template it uses, read and parsed; made without touching the engine,
// so it can be prepared on a worker thread.
struct ParsedScene {
    std::string path;
    nlohmann::json root;
    std::map<std::string, nlohmann::json> templates;
    // Every distinct string of the files with an extension after its last '/', in the order met:
    // the assets they may name, for the cache to load side by side while the objects are built.
    std::vector<std::string> file_names;
};

class SceneLoader {
public:
    // Reads and parses `path` (relative to the content folder, or a full path) and the
    // templates it names, which must lie inside the content folder.
    static std::shared_ptr<ParsedScene> parse(const std::filesystem::path& content_root,
                                              const std::string& path, std::string& why);
    // Creates the scene's objects inside the engine's open Scene::Build. On failure `why` holds
    // the one-line error; the caller cancels the build.
    static bool build(Engine& engine, const ParsedScene& scene, std::string& why,
                      std::vector<GameObject*>* roots = nullptr);
    // parse + build inside its own Build, keeping the objects (tests, tools).
    static bool load(Engine& engine, const std::string& path, std::string& why,
                     std::vector<GameObject*>* roots = nullptr);
    // Places one template file as a new object (a prefab at run time).
    static GameObject* instantiate_template(Engine& engine, const std::string& path,
                                            GameObject* parent, std::string& why);
    // Registers a scene file under a number with the engine's SceneManager.
    static void register_scene(Engine& engine, int index, const std::string& path);
    // Whether `path` (a scene or a template file) would load; the engine must have every
    // component type registered. Nothing is kept.
    static bool check(Engine& engine, const std::string& path, std::string& why);
};

}  // namespace bi
