#pragma once
// The device's default shared preferences as the stand-in Android bridge keeps them: a JSON
// object of integers and strings in `device_prefs.json` of the data folder, which a tester
// edits with `blendin-sim consent`. A missing or unreadable file reads as empty.

#include <filesystem>
#include <optional>
#include <string>

namespace bi {

class DevicePreferencesFile {
public:
    static constexpr const char* file_name = "device_prefs.json";

    explicit DevicePreferencesFile(std::filesystem::path data_folder);

    std::optional<int> get_int(const std::string& key) const;
    std::optional<std::string> get_string(const std::string& key) const;

    // Each writes the whole file at once (a new file moved over the old); false with the
    // reason when it cannot be written.
    bool set_int(const std::string& key, int value, std::string& why) const;
    bool set_string(const std::string& key, const std::string& value, std::string& why) const;
    bool remove(const std::string& key, std::string& why) const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace bi
