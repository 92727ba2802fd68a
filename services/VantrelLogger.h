#pragma once
// The package's logger: lines "[VANTREL][ERROR] ...", "[VANTREL][WARN] ...", "[VANTREL][INFO] ..."
// and "[VANTREL][DEBUG] ..." in the engine's log, each written only when the settings' log
// level is at least its own (Error 1, Warning 2, Info 3, Debug 4).

#include <string_view>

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
    static void Warn(std::string_view message);
    static void Info(std::string_view message);
    static void Debug(std::string_view message);

private:
    static void write(LogLevel level, std::string_view level_tag, std::string_view message);
};

}  // namespace Orvella
