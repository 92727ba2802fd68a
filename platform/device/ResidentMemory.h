#pragma once
// The process's resident memory now (VmRSS) and at its peak (VmHWM), in KiB, as the kernel
// counts it in /proc/self/status (Linux and Android); both 0 where that cannot be read. The
// window shows it in its overlay and logs it at exit.

#include <cstdint>
#include <string>

namespace bi {

struct ResidentMemory {
    int64_t current_kb = 0, peak_kb = 0;

    static ResidentMemory read();
    // "memory 84.2 MB (peak 91.0 MB)", in MB of 2^20 bytes.
    std::string line() const;
};

}  // namespace bi
