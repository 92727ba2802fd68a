/*
 * Reads the kernel's status text afresh on each call and formats two of its figures.
 */
#include "platform/device/ResidentMemory.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace bi {

ResidentMemory ResidentMemory::read() {
    std::ifstream file("/proc/self/status");
    std::ostringstream text;
    text << file.rdbuf();
    const std::string status = text.str();
    // Lines such as "VmRSS:\t   86212 kB".
    const auto field = [&](std::string_view name) -> int64_t {
        // For the line above, the scan starts after the name, skips the tab and spaces and yields
        // 86212. An unreadable file leaves the text empty, so the field is 0.
        const size_t at = status.find(name);
        long long kb = 0;
        if (at == std::string::npos ||
            std::sscanf(status.c_str() + at + name.size(), " %lld", &kb) != 1)
            return 0;
        return kb;
    };
    return {field("VmRSS:"), field("VmHWM:")};
}

std::string ResidentMemory::line() const {
    char text[64];
    std::snprintf(text, sizeof text, "memory %.1f MB (peak %.1f MB)", double(current_kb) / 1024,
                  double(peak_kb) / 1024);
    return text;
}

}  // namespace bi
