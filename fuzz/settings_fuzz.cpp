// Reads any bytes as the settings files the services read at start-up: the package's settings
// and the ad stand-ins' profiles. Each is taken whole or refused with a reason, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/external/AdStandInSettings.h"
#include "services/VantrelSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    bi::Log log(false);
    if (!Orvella::VantrelSettings::parse(text, "VantrelSettings.json", log) &&
        log.count(bi::LogLevel::error) == 0)
        __builtin_trap();

    for (const char* profile : {"default", "no-fill"}) {
        std::string why;
        if (!bi::AdStandInSettings::parse(text, profile, why) && why.empty()) __builtin_trap();
    }
    return 0;
}
