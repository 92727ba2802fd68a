#pragma once
// One event as an outside service receives it: a name and its parameters in the order given.
// A parameter's value is a text or a number.

#include <string>
#include <variant>
#include <vector>

namespace bi {

struct ServiceParameter {
    using Value = std::variant<std::string, double>;

    std::string name;
    Value value;

    friend bool operator==(const ServiceParameter&, const ServiceParameter&) = default;
};

struct ServiceEvent {
    std::string name;
    std::vector<ServiceParameter> parameters;

    friend bool operator==(const ServiceEvent&, const ServiceEvent&) = default;
};

}  // namespace bi
