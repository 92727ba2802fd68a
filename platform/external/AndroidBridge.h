#pragma once
// The parts of the Android platform the services reach: the default shared preferences of the
// current activity, where consent tools store the IAB TCF values, and the platform's classes
// by name (an object made from a class and arguments, a static method called with objects).
// A class or method the platform does not have throws std::runtime_error, as the platform does.

#include <string>
#include <vector>

namespace bi {

// A platform object as the bridge hands it over: its class and the whole numbers it was made of.
struct AndroidObject {
    std::string className;
    std::vector<int> arguments;
};

// A platform class found by name.
struct AndroidClass {
    std::string name;
};

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual int shared_preferences_int(const std::string& key, int fallback) const = 0;
    virtual std::string shared_preferences_string(const std::string& key,
                                                  const std::string& fallback) const = 0;

    virtual AndroidClass platform_class(const std::string& name) = 0;
    virtual AndroidObject platform_object(const std::string& class_name,
                                          const std::vector<int>& arguments) = 0;
    virtual void call_static(const AndroidClass& platform_class, const std::string& method,
                             const std::vector<AndroidObject>& arguments) = 0;
};

}  // namespace bi
