/*
 * Filters and formats the package's log lines. The four public methods pair a level with its tag
 * and pass both to write, which compares the level with the settings, builds the line and picks
 * the engine log's matching method. Without a running package, messages are dropped.
 */
#include "services/VantrelLogger.h"

#include <string>

#include "platform/core/Engine.h"
#include "services/VantrelRuntime.h"

namespace Orvella {

void VantrelLogger::Error(std::string_view message) {
    write(LogLevel::Error, ERROR_TAG, message);
}
void VantrelLogger::Warn(std::string_view message) {
    write(LogLevel::Warning, WARN_TAG, message);
}
void VantrelLogger::Info(std::string_view message) {
    write(LogLevel::Info, INFO_TAG, message);
}
void VantrelLogger::Debug(std::string_view message) {
    write(LogLevel::Debug, DEBUG_TAG, message);
}

void VantrelLogger::write(LogLevel level, std::string_view level_tag, std::string_view message) {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    if (!runtime) return;
    // Without settings the logger writes what the settings' default level allows.
    const VantrelSettings* settings = runtime->settings();
    const LogLevel allowed = settings ? settings->logLevel : VantrelSettings().logLevel;
    // Relies on the numeric order of LogLevel: with Warning (2) allowed, an Error (1) passes and
    // an Info (3) is dropped.
    if (int(allowed) < int(level)) return;
    std::string line;
    line.reserve(TAG.size() + level_tag.size() + 1 + message.size());
    line.append(TAG).append(level_tag).append(" ").append(message);
    bi::Log& log = runtime->engine().log();
    switch (level) {
        case LogLevel::Error:
            log.error(line);
            break;
        case LogLevel::Warning:
            log.warning(line);
            break;
        // Info and Debug share the engine's info channel, so the tag alone tells them apart there.
        default:
            log.info(line);
            break;
    }
}

}  // namespace Orvella
