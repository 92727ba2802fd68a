#pragma once
// The Android bridge on the desktop: the default shared preferences are the data folder's
// device preferences file, read afresh on every question as the device's would be.

#include "platform/external/AndroidBridge.h"
#include "platform/external/DevicePreferencesFile.h"

namespace bi {

class LocalAndroidBridge : public AndroidBridge {
public:
    explicit LocalAndroidBridge(std::filesystem::path data_folder)
        : file_(std::move(data_folder)) {}

    int shared_preferences_int(const std::string& key, int fallback) const override {
        return file_.get_int(key).value_or(fallback);
    }
    std::string shared_preferences_string(const std::string& key,
                                          const std::string& fallback) const override {
        return file_.get_string(key).value_or(fallback);
    }

private:
    DevicePreferencesFile file_;
};

}  // namespace bi
