#pragma once
// Assets by path under the content folder, loaded once and shared. Each asset type has a loader
// registered by the room that owns the type (textures by render, clips by audio, ...). Loads may
// come from several threads at once: `preload` decodes a scene's files side by side, and a
// loader may load the assets its file names.

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace bi {

class AssetCache {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string& why)>;

    explicit AssetCache(std::filesystem::path content_root) : root_(std::move(content_root)) {}
    const std::filesystem::path& content_root() const { return root_; }

    template <class T>
    void set_loader(Loader<T> loader) {
        loaders_[typeid(T)] = std::move(loader);
    }

    // The asset, or nullptr with the reason in `why`.
    template <class T>
    std::shared_ptr<T> load(const std::string& path, std::string& why) {
        const auto key = std::make_pair(std::type_index(typeid(T)), path);
        {
            std::lock_guard lock(mutex_);
            if (auto it = cache_.find(key); it != cache_.end()) return std::any_cast<std::shared_ptr<T>>(it->second);
        }
        auto loader = loaders_.find(typeid(T));
        if (loader == loaders_.end()) {
            why = "no loader for assets of this kind (\"" + path + "\")";
            return nullptr;
        }
        std::filesystem::path file;
        if (!resolve(path, file, why)) return nullptr;
        auto asset = std::any_cast<const Loader<T>&>(loader->second)(file, why);
        if (!asset) {
            if (why.empty()) why = "cannot load \"" + path + "\"";
            return nullptr;
        }
        // Two threads that loaded the same file at once both get the one kept first.
        std::lock_guard lock(mutex_);
        return std::any_cast<std::shared_ptr<T>>(cache_.try_emplace(key, std::move(asset)).first->second);
    }

    // Names the files `preload` may load ahead as assets of type T: paths under `folder` (empty:
    // anywhere) ending in `extension`. T's loader must then be safe to run on several threads at
    // once: it reads its own file and reaches other assets only through this cache.
    template <class T>
    void preload_files(std::string folder, std::string extension) {
        preload_rules_.push_back({std::move(folder), std::move(extension), [this](const std::string& path) {
                                      std::string why;
                                      load<T>(path, why);
                                  }});
    }

    // Loads the assets among `paths` that a preload_files rule names, side by side on a thread
    // per core, and keeps them as `load` would; other paths are left alone. A file that fails
    // is left for `load` to meet and report when it is asked for.
    void preload(const std::vector<std::string>& paths);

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

private:
    std::filesystem::path root_;
    std::map<std::type_index, std::any> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::any> cache_;
    std::mutex mutex_;  // guards cache_; loaders_ and preload_rules_ are set up before any load
    struct PreloadRule {
        std::string folder, extension;
        std::function<void(const std::string&)> load;
    };
    std::vector<PreloadRule> preload_rules_;
};

}  // namespace bi
