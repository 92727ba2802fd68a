#pragma once
// Assets by path under the content folder, loaded once and shared. Each asset type has a loader
// registered by the room that owns the type (textures by render, clips by audio, ...).

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <typeindex>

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
        if (auto it = cache_.find(key); it != cache_.end()) return std::any_cast<std::shared_ptr<T>>(it->second);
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
        cache_[key] = asset;
        return asset;
    }

    // Makes an asset known under a path without a file (generated content, tests).
    template <class T>
    void put(const std::string& path, std::shared_ptr<T> asset) {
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
};

}  // namespace bi
