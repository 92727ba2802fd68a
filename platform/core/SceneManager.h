#pragma once
// Scenes by number. A scene is made in two steps: `prepare` reads and checks its file (it may run
// on a worker thread and must not touch the engine), `build` creates its objects on the main
// thread. A load replaces every object that is not kept; a scene that fails to prepare or build
// is refused with one logged line and the current objects stay as they were.

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace bi {

class Engine;

// Progress of an asynchronous load: 0..0.9 while preparing, 1 once built. With
// `allow_activation` cleared the load waits at 0.9.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool failed() const { return failed_; }
    bool allow_activation = true;

private:
    friend class SceneManager;
    int index_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::function<std::shared_ptr<void>(std::string&)> prepare_;
    std::future<std::shared_ptr<void>> worker_;  // threaded preparation
    bool prepared_ = false;
    std::shared_ptr<void> result_;
    std::shared_ptr<std::string> prepare_error_ = std::make_shared<std::string>();
};

class SceneManager {
public:
    using Prepare = std::function<std::shared_ptr<void>(std::string& why)>;
    using Build =
        std::function<bool(Engine&, const std::shared_ptr<void>& prepared, std::string& why)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // With threads, asynchronous loads prepare on a worker so a loading screen keeps drawing;
    // without (headless runs), they prepare at the end of the next frame, deterministically.
    void set_threaded(bool threaded) { threaded_ = threaded; }

    void add(int index, std::string name, Prepare prepare, Build build);
    bool has(int index) const { return scenes_.count(index) > 0; }
    int active_index() const { return active_; }
    const std::string& active_name() const;

    // Loads at the end of the current frame.
    void load(int index);
    // Loads now: prepares, builds and wakes the scene before returning. False when refused.
    bool load_now(int index);
    // Prepares (see set_threaded), then builds at the end of a frame once prepared and allowed.
    std::shared_ptr<SceneLoad> load_async(int index);

    // End-of-frame stage, called by the engine.
    void process();
    // Lets every load in progress go, waiting for any that is still reading its files (the
    // engine is ending).
    void drop_loads() { async_.clear(); }

private:
    struct Entry {
        std::string name;
        Prepare prepare;
        Build build;
    };
    bool activate(int index, const std::shared_ptr<void>& prepared, std::string& why);
    void refuse(int index, const std::string& why);

    Engine& engine_;
    std::map<int, Entry> scenes_;
    int active_ = -1;
    int requested_ = -1;
    bool threaded_ = false;
    std::vector<std::shared_ptr<SceneLoad>> async_;
};

}  // namespace bi
