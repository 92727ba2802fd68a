#pragma once
// How much the package's logger writes: nothing, errors, warnings, information, debugging.

#include <cstddef>
#include <iterator>

namespace Orvella {

enum class LogLevel { None = 0, Error = 1, Warning = 2, Info = 3, Debug = 4 };

}  // namespace Orvella

namespace bi {
template <class E>
struct EnumNames;
template <>
struct EnumNames<Orvella::LogLevel> {
    static constexpr const char* const names[] = {"None", "Error", "Warning", "Info", "Debug"};
    static constexpr size_t count = std::size(names);
};
}  // namespace bi
