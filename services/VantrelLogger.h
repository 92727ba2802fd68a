#pragma once
// The package's logger: lines "[VANTREL][ERROR] ...", "[VANTREL][WARN] ...", "[VANTREL][INFO] ..."
// and "[VANTREL][DEBUG] ..." in the engine's log, each written only when the settings' log
// level is at least its own (Error 1, Warning 2, Info 3, Debug 4).

#include <sstream>
#include <string_view>
#include <type_traits>

#include "services/LogLevel.h"

namespace Orvella {

class VantrelLogger {
public:
    static constexpr std::string_view TAG = "[VANTREL]";
    static constexpr std::string_view ERROR_TAG = "[ERROR]";
    static constexpr std::string_view WARN_TAG = "[WARN]";
    static constexpr std::string_view INFO_TAG = "[INFO]";
    static constexpr std::string_view DEBUG_TAG = "[DEBUG]";

    static void Error(std::string_view message);
    // Any object that can be written to a stream, written as its text.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Error(
        const T& object) {
        std::ostringstream text;
        text << object;
        Error(text.str());
    }
    static void Warn(std::string_view message);
    static void Info(std::string_view message);
    static void Debug(std::string_view message);

private:
    static void write(LogLevel level, std::string_view level_tag, std::string_view message);
};

}  // namespace Orvella
