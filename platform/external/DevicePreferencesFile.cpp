/*
 * Keeps integer and string preferences as one JSON object in a file under the data folder. Nothing
 * is cached: a getter parses the whole file on each call, and a setter or removal reads it,
 * changes one key and writes everything back through a temporary file. With an empty data folder
 * the path stays empty and the getters find nothing.
 */
#include "platform/external/DevicePreferencesFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace bi {

namespace {

// The result is an object whatever the file holds, since a missing or malformed one reads as
// empty; callers rely on that for find, [] and erase.
nlohmann::json read_all(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    return json.is_object() ? json : nlohmann::json::object();
}

bool write_all(const std::filesystem::path& path, const nlohmann::json& json, std::string& why) {
    const std::filesystem::path temporary = path.string() + ".new";
    {
        // The scope closes the stream, flushing it, before the rename below; the old file stays in
        // place until then.
        std::ofstream out(temporary, std::ios::trunc);
        out << json.dump(2) << '\n';
        if (!out) {
            why = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        why = "cannot replace " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

DevicePreferencesFile::DevicePreferencesFile(std::filesystem::path data_folder)
    : path_(data_folder.empty() ? std::filesystem::path() : data_folder / file_name) {}

std::optional<int> DevicePreferencesFile::get_int(const std::string& key) const {
    if (path_.empty()) return std::nullopt;
    const auto json = read_all(path_);
    const auto it = json.find(key);
    // A value of another type counts as absent, so a stored string "5" is not read as 5.
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

std::optional<std::string> DevicePreferencesFile::get_string(const std::string& key) const {
    if (path_.empty()) return std::nullopt;
    const auto json = read_all(path_);
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool DevicePreferencesFile::set_int(const std::string& key, int value, std::string& why) const {
    auto json = read_all(path_);
    json[key] = value;
    return write_all(path_, json, why);
}

bool DevicePreferencesFile::set_string(const std::string& key, const std::string& value,
                                       std::string& why) const {
    auto json = read_all(path_);
    json[key] = value;
    return write_all(path_, json, why);
}

bool DevicePreferencesFile::remove(const std::string& key, std::string& why) const {
    auto json = read_all(path_);
    // Erasing an absent key does nothing, yet the file is still rewritten.
    json.erase(key);
    return write_all(path_, json, why);
}

}  // namespace bi
