#pragma once
// The package's settings: the most detailed level its logger writes (Warning unless told) and
// the ad settings.

#include "services/AdSettings.h"
#include "services/LogLevel.h"

namespace Orvella {

class VantrelSettings {
public:
    // The settings of the running package; nullptr while none runs.
    static VantrelSettings* Instance();

    LogLevel logLevel = LogLevel::Warning;
    AdSettings adSettings;

    LogLevel GetLogLevel() const { return logLevel; }
    void SetLogLevel(LogLevel level) { logLevel = level; }
};

}  // namespace Orvella
