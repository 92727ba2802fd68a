#pragma once
// One running game: the scene of objects, time, random numbers, the log, the application, the
// asset cache, the component registry, scenes by number and the engine systems, stepped frame
// by frame. Headless callers step a fixed delta; the window steps measured ones.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace bi {

struct EngineOptions {
    std::string identifier = "com.blendin.game";
    std::filesystem::path content_root = "content";
    std::filesystem::path data_folder = ".";
    uint64_t seed = 1;
    bool echo_log = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    // Destroys the objects (their hooks run) and then the systems, as the destructor does first;
    // what is left is data only (assets, parsed scenes, the registry), and the engine is not
    // used again. For a process about to end, which may leave that memory to the system.
    void shut_down();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    // The seed the run started from: for random streams of their own that leave the game's be.
    uint64_t seed() const { return seed_; }
    Application& app() { return app_; }
    AssetCache& assets() { return assets_; }
    ComponentRegistry& registry() { return registry_; }
    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return scenes_; }

    // One frame of `unscaled_delta` seconds (clamped to Time::max_delta).
    void step(float unscaled_delta);
    void run_frames(int frames, float unscaled_delta);
    void run_for(double seconds, float unscaled_delta);

    // The application lost or regained the foreground / the input focus.
    void set_paused(bool paused);
    void set_focused(bool focused);

    template <class T, class... Args>
    T& add_system(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        system_index_[typeid(T)] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        auto it = system_index_.find(typeid(T));
        return it == system_index_.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

private:
    friend class SceneManager;
    // Systems are guarded like components: a throwing hook is logged and the frame goes on.
    template <class F>
    void each_system(const char* hook, F&& f) {
        for (auto& s : systems_) guarded(log_, nullptr, hook, [&] { f(*s); });
    }

    Log log_;
    Time time_;
    uint64_t seed_;
    Random random_;
    Application app_;
    AssetCache assets_;
    ComponentRegistry registry_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> system_index_;
    std::unique_ptr<Scene> scene_;
    SceneManager scenes_;
    double fixed_accumulator_ = 0;
};

}  // namespace bi
