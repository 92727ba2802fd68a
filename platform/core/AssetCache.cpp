#include "platform/core/AssetCache.h"

#include <fstream>
#include <sstream>

#include "platform/core/ParallelFor.h"

namespace bi {

bool AssetCache::resolve(const std::string& path, std::filesystem::path& file, std::string& why) const {
    const std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute()) {
        why = "asset path \"" + path + "\" must be relative to the content folder";
        return false;
    }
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

void AssetCache::preload(const std::vector<std::string>& paths) {
    std::vector<std::pair<const PreloadRule*, const std::string*>> work;
    for (const std::string& path : paths)
        for (const PreloadRule& rule : preload_rules_)
            if (path.size() > rule.folder.size() + rule.extension.size() && path.starts_with(rule.folder) &&
                path.ends_with(rule.extension))
                work.emplace_back(&rule, &path);
    run_jobs(int(work.size()), [&](int i) {
        // Whatever goes wrong here happens again in `load`, where it is reported.
        try {
            work[size_t(i)].first->load(*work[size_t(i)].second);
        } catch (...) {
        }
    });
}

std::optional<std::string> AssetCache::read_text(const std::string& path, std::string& why) const {
    std::filesystem::path file;
    if (!resolve(path, file, why)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace bi
