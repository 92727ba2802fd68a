#pragma once
// The Android bridge on the desktop: the default shared preferences are the data folder's
// device preferences file, read afresh on every question as the device's would be. There are no
// platform classes here: finding one and making objects answers as the platform would, and each
// static call is kept in `static_calls` ("Class.method(java.lang.Integer(5))") instead of run.

#include <string>
#include <vector>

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

    AndroidClass platform_class(const std::string& name) override { return {name}; }
    AndroidObject platform_object(const std::string& class_name,
                                  const std::vector<int>& arguments) override {
        return {class_name, arguments};
    }
    void call_static(const AndroidClass& platform_class, const std::string& method,
                     const std::vector<AndroidObject>& arguments) override {
        std::string call = platform_class.name + "." + method + "(";
        for (size_t i = 0; i < arguments.size(); ++i) {
            call += (i ? ", " : "") + arguments[i].className + "(";
            for (size_t j = 0; j < arguments[i].arguments.size(); ++j)
                call += (j ? ", " : "") + std::to_string(arguments[i].arguments[j]);
            call += ")";
        }
        static_calls.push_back(call + ")");
    }

    std::vector<std::string> static_calls;

private:
    DevicePreferencesFile file_;
};

}  // namespace bi
