#pragma once
// The parts of the Android platform the services reach: the default shared preferences of the
// current activity, where consent tools store the IAB TCF values.

#include <string>

namespace bi {

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual int shared_preferences_int(const std::string& key, int fallback) const = 0;
    virtual std::string shared_preferences_string(const std::string& key,
                                                  const std::string& fallback) const = 0;
};

}  // namespace bi
