#pragma once
// Assets by path under the content folder, loaded once and shared. Each asset type has a loader
// registered by the room that owns the type (textures by render, clips by audio, ...). Loads may
// come from several threads at once: `preload` reads a scene's files side by side while its
// objects are built, and a loader may load the assets its file names.

#include <any>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

namespace bi {

class AssetCache {
public:
    template <class T>
    using Loader =
        std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string& why)>;

    explicit AssetCache(std::filesystem::path content_root) : root_(std::move(content_root)) {}
    const std::filesystem::path& content_root() const { return root_; }

    template <class T>
    void set_loader(Loader<T> loader) {
        loaders_[typeid(T)] = std::move(loader);
    }

    // The asset, or nullptr with the reason in `why`. A file another thread is loading is waited
    // for rather than read twice.
    template <class T>
    std::shared_ptr<T> load(const std::string& path, std::string& why) {
        if (std::shared_ptr<T> kept = find_kept<T>(path)) return kept;
        const Key key(typeid(T), path);
        bool claimed = false;
        if (std::any kept = claim(key, claimed); kept.has_value())
            return std::any_cast<std::shared_ptr<T>>(kept);
        std::shared_ptr<T> asset;
        try {
            asset = read<T>(path, why);
        } catch (...) {
            keep(key, {}, claimed);
            throw;
        }
        std::any kept = keep(key, asset ? std::any(asset) : std::any(), claimed);
        return kept.has_value() ? std::any_cast<std::shared_ptr<T>>(kept) : nullptr;
    }

    // Names the files `preload` may load ahead as assets of type T: paths under `folder` (empty:
    // anywhere) ending in `extension`. T's loader must then be safe to run on several threads at
    // once: it reads its own file and reaches other assets only through this cache.
    template <class T>
    void preload_files(std::string folder, std::string extension) {
        preload_rules_.push_back(
            {std::move(folder), std::move(extension), typeid(T), [this](const std::string& path) {
                 std::string why;
                 load<T>(path, why);
             }});
    }

    // Loads ahead while the caller goes on. The loads end when it is destroyed (or `wait`s); the
    // cache must outlive it.
    class Preload {
    public:
        void wait() { threads_.clear(); }

    private:
        friend class AssetCache;
        std::vector<std::jthread> threads_;
    };
    // Starts loading the assets among `paths` that a preload_files rule names and that are not
    // kept yet, side by side on a thread per core, keeping them as `load` would; other paths are
    // left alone. A file that fails is left for `load` to meet and report when it is asked for.
    [[nodiscard]] Preload preload(const std::vector<std::string>& paths);

    // Makes an asset known under a path without a file (generated content, tests).
    template <class T>
    void put(const std::string& path, std::shared_ptr<T> asset) {
        std::lock_guard lock(mutex_);
        cache_[std::make_pair(std::type_index(typeid(T)), path)] = std::move(asset);
    }

    // A relative path that stays inside the content folder; "..", absolute paths and missing
    // files are refused with a reason.
    bool resolve(const std::string& path, std::filesystem::path& file, std::string& why) const;
    // The whole file as text, or nullopt with the reason.
    std::optional<std::string> read_text(const std::string& path, std::string& why) const;
    // The whole of `file` into `text`; false when it cannot be opened or read.
    static bool read_file(const std::filesystem::path& file, std::string& text);

private:
    std::filesystem::path root_;
    std::map<std::type_index, std::any> loaders_;
    using Key = std::pair<std::type_index, std::string>;

    template <class T>
    std::shared_ptr<T> read(const std::string& path, std::string& why) const {
        auto loader = loaders_.find(typeid(T));
        if (loader == loaders_.end()) {
            why = "no loader for assets of this kind (\"" + path + "\")";
            return nullptr;
        }
        std::filesystem::path file;
        if (!resolve(path, file, why)) return nullptr;
        auto asset = std::any_cast<const Loader<T>&>(loader->second)(file, why);
        if (!asset && why.empty()) why = "cannot load \"" + path + "\"";
        return asset;
    }
    // The kept asset; or nothing, and the key is this thread's to load (`claimed` when it was
    // not already), after waiting for any other thread loading it.
    std::any claim(const Key& key, bool& claimed);
    // Keeps `asset` unless one is kept already (nothing keeps nothing), lets the key go if
    // claimed, and returns what is kept.
    std::any keep(const Key& key, std::any asset, bool claimed);

    // Orders keys and looks them up by a path's view, so that finding a kept asset (every field
    // naming one) copies nothing.
    struct KeyOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    template <class T>
    std::shared_ptr<T> find_kept(std::string_view path) {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(std::pair<std::type_index, std::string_view>(typeid(T), path));
        if (it == cache_.end()) return nullptr;
        const auto* kept = std::any_cast<std::shared_ptr<T>>(&it->second);
        return kept ? *kept : nullptr;
    }

    std::map<Key, std::any, KeyOrder> cache_;
    std::map<Key, std::thread::id> loading_;  // keys being loaded, by whom
    std::mutex mutex_;  // guards cache_ and loading_; loaders_ and preload_rules_ are set up first
    std::condition_variable loaded_;
    struct PreloadRule {
        std::string folder, extension;
        std::type_index type;
        std::function<void(const std::string&)> load;
    };
    std::vector<PreloadRule> preload_rules_;
};

}  // namespace bi
