/*
 * Turns a request for a numbered scene into a swap of the current objects, at once, at the end of
 * a frame or after preparation on a worker. The routes meet in activate, which builds the new
 * objects beside the old ones and unloads the old only when the build succeeds. process finishes
 * the asynchronous loads that are ready, then the one plain request, so that request decides the
 * active scene when both fall in one frame. Failure travels as text in `why`; after preparation,
 * an empty text means success.
 */
#include "platform/core/SceneManager.h"

#include <tuple>

#include "platform/core/Engine.h"

namespace bi {

namespace {
// Preparing and building run file readers and game code: an exception becomes the reason the
// scene is refused (the `why` each step takes last), never something that leaves the frame or
// a worker's future.
template <class R, class... A>
std::function<R(A...)> refusing_exceptions(std::function<R(A...)> step) {
    // An empty step must stay empty: wrapped, it would pass the null checks on `prepare` and then
    // throw when called, so a scene without that step would be refused.
    if (!step) return step;
    return [step = std::move(step)](A... args) -> R {
        std::string& why = std::get<sizeof...(A) - 1>(std::tie(args...));
        try {
            return step(std::forward<A>(args)...);
        } catch (const std::exception& e) {
            // An empty `why` reads as success after preparation, so an exception with no text
            // still gets one.
            why = *e.what() ? e.what() : "an exception without a message";
        } catch (...) {
            why = "an unknown exception";
        }
        return R{};
    };
}
}  // namespace

void SceneManager::add(int index, std::string name, Prepare prepare, Build build) {
    scenes_[index] = {std::move(name), refusing_exceptions(std::move(prepare)),
                      refusing_exceptions(std::move(build))};
}

const std::string& SceneManager::active_name() const {
    static const std::string none;
    auto it = scenes_.find(active_);
    return it == scenes_.end() ? none : it->second.name;
}

void SceneManager::load(int index) {
    requested_ = index;
}

void SceneManager::refuse(int index, const std::string& why) {
    engine_.log().error("Scene " + std::to_string(index) + " not loaded: " + why);
}

bool SceneManager::load_now(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        refuse(index, "no scene has that number");
        return false;
    }
    std::string why;
    std::shared_ptr<void> prepared = it->second.prepare ? it->second.prepare(why) : nullptr;
    if (!why.empty()) {
        refuse(index, why);
        return false;
    }
    if (!activate(index, prepared, why)) {
        refuse(index, why);
        return false;
    }
    return true;
}

bool SceneManager::activate(int index, const std::shared_ptr<void>& prepared, std::string& why) {
    Scene& scene = engine_.scene();
    {
        // Build the new objects first, unwoken; only a complete scene replaces the old one.
        Scene::Build build(scene);
        if (!scenes_.at(index).build(engine_, prepared, why)) {
            build.cancel();
            if (why.empty()) why = "the scene could not be built";
            return false;
        }
        // Needs `build` still open: the new objects are spared only until it closes, and after
        // that they would be unloaded with the old ones.
        scene.unload_not_kept();
    }
    active_ = index;
    engine_.each_system("system on_scene_loaded",
                        [&](EngineSystem& s) { s.on_scene_loaded(engine_, index); });
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::load_async(int index) {
    auto load = std::make_shared<SceneLoad>();
    load->index_ = index;
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        refuse(index, "no scene has that number");
        load->failed_ = load->done_ = true;
        return load;
    }
    load->prepare_ = it->second.prepare;
    if (threaded_) {
        // The worker takes copies and a share of the error text, not `load` itself, so it touches
        // none of the fields the main thread reads meanwhile.
        auto prepare = load->prepare_;
        auto error = load->prepare_error_;
        load->worker_ = std::async(std::launch::async, [prepare, error]() -> std::shared_ptr<void> {
            return prepare ? prepare(*error) : nullptr;
        });
    }
    async_.push_back(load);
    return load;
}

void SceneManager::process() {
    // By index: a woken scene's hooks may start further loads.
    for (size_t i = 0; i < async_.size(); ++i) {
        // A copy of the pointer, since a hook that calls load_async can make the vector move its
        // storage.
        const std::shared_ptr<SceneLoad> load = async_[i];
        if (load->done_) continue;
        if (!load->prepared_) {
            if (!load->worker_.valid()) {
                load->result_ = load->prepare_ ? load->prepare_(*load->prepare_error_) : nullptr;
            } else if (load->worker_.wait_for(std::chrono::seconds(0)) ==
                       std::future_status::ready) {
                load->result_ = load->worker_.get();
            } else {
                load->progress_ = 0.45f;  // still reading
                continue;
            }
            // get() leaves worker_ invalid, just as in an unthreaded load; this flag keeps a load
            // held back by allow_activation from being prepared again.
            load->prepared_ = true;
            load->progress_ = 0.9f;
        }
        if (!load->allow_activation) continue;
        std::string why = *load->prepare_error_;
        if (why.empty() && activate(load->index_, load->result_, why)) {
            load->progress_ = 1;
        } else {
            refuse(load->index_, why);
            load->failed_ = true;
        }
        load->result_.reset();
        load->done_ = true;
    }
    std::erase_if(async_, [](const auto& l) { return l->done_; });
    if (requested_ >= 0) {
        // Cleared before loading, so a load requested by the new scene's hooks stays for the next
        // process.
        const int index = std::exchange(requested_, -1);
        load_now(index);
    }
}

}  // namespace bi
