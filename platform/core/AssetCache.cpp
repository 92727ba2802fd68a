/*
 * Finds files under the content folder and coordinates threads that load them. `claim` either
 * returns a kept asset, waits for the thread loading it or marks the key as this thread's; `keep`
 * then stores the result and wakes the waiters. `preload` runs the same `load` on worker threads,
 * so both meet in one cache. The mutex is not held while a loader runs, which lets a loader load
 * further assets.
 */
#include "platform/core/AssetCache.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace bi {

bool AssetCache::resolve(const std::string& path, std::filesystem::path& file,
                         std::string& why) const {
    const std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute()) {
        why = "asset path \"" + path + "\" must be relative to the content folder";
        return false;
    }
    // Compares whole path parts, so "a..b.wav" passes while "x/../y.wav" is refused although it
    // would end up inside.
    for (const auto& part : rel)
        if (part == "..") {
            why = "asset path \"" + path + "\" leaves the content folder";
            return false;
        }
    file = root_ / rel;
    if (!std::filesystem::is_regular_file(file)) {
        why = "asset \"" + path + "\" not found under " + root_.string();
        return false;
    }
    return true;
}

std::any AssetCache::claim(const Key& key, bool& claimed) {
    std::unique_lock lock(mutex_);
    // Looks again after each wake-up: the signal may concern another key, or the other load may
    // have failed, in which case this thread takes the key over.
    for (;;) {
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        auto busy = loading_.find(key);
        // A loader that asks for its own file again reads it again, as it would alone.
        if (busy == loading_.end() || busy->second == std::this_thread::get_id()) break;
        loaded_.wait(lock);
    }
    // False when this thread already holds the key, so that a nested load does not release the
    // outer one's claim in `keep`.
    claimed = loading_.try_emplace(key, std::this_thread::get_id()).second;
    return {};
}

std::any AssetCache::keep(const Key& key, std::any asset, bool claimed) {
    std::lock_guard lock(mutex_);
    if (claimed) loading_.erase(key);
    loaded_.notify_all();
    // The first asset kept wins, for example one `put` during the load, so callers share one
    // object. A failure is not stored, and a later `load` tries again.
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (asset.has_value()) cache_.emplace(key, asset);
    return asset;
}

AssetCache::Preload AssetCache::preload(const std::vector<std::string>& paths) {
    struct Work {
        std::vector<std::pair<const PreloadRule*, std::string>> files;
        std::atomic<size_t> next{0};
    };
    // Shared with the workers because they run on after this call returns. The entries point into
    // `preload_rules_`, so no rule may be added meanwhile.
    auto work = std::make_shared<Work>();
    {
        std::lock_guard lock(mutex_);
        for (const std::string& path : paths)
            for (const PreloadRule& rule : preload_rules_)
                if (path.size() > rule.folder.size() + rule.extension.size() &&
                    path.starts_with(rule.folder) && path.ends_with(rule.extension) &&
                    !cache_.count({rule.type, path}))
                    work->files.emplace_back(&rule, path);
    }
    Preload running;
    // `hardware_concurrency` may return 0, hence the minimum of 1. Three files on eight cores
    // start three threads, and no files start none.
    const size_t threads =
        std::min<size_t>(work->files.size(), std::max(1u, std::thread::hardware_concurrency()));
    for (size_t t = 0; t < threads; ++t)
        running.threads_.emplace_back([work] {
            // The atomic increment hands each index to one thread only.
            for (size_t i; (i = work->next++) < work->files.size();) {
                // Whatever goes wrong here happens again in `load`, where it is reported.
                try {
                    work->files[i].first->load(work->files[i].second);
                } catch (...) {
                }
            }
        });
    return running;
}

std::optional<std::string> AssetCache::read_text(const std::string& path, std::string& why) const {
    std::filesystem::path file;
    if (!resolve(path, file, why)) return std::nullopt;
    std::string text;
    if (!read_file(file, text)) {
        why = "cannot read " + file.string();
        return std::nullopt;
    }
    return text;
}

bool AssetCache::read_file(const std::filesystem::path& file, std::string& text) {
    // Opened at the end so that `tellg` gives the size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // One read into a string of the file's size; a stream that cannot tell its size is copied.
    if (const std::streamoff size = in.tellg(); size >= 0) {
        text.resize(size_t(size));
        in.seekg(0);
        if (in.read(text.data(), size)) return true;
        // A short read leaves the stream in a failed state, which would make the seek fail too.
        in.clear();
        in.seekg(0);
    }
    std::ostringstream copy;
    copy << in.rdbuf();
    text = copy.str();
    return !in.bad();
}

}  // namespace bi
