#pragma once
// Figures for the overlay (F1): the mean and worst of the last `window` frame times, and the
// process's resident memory.

#include <array>
#include <cstdint>
#include <string>

namespace bi {

class FrameStats {
public:
    static constexpr int window = 60;

    void add(double seconds);
    double mean() const;
    double worst() const;
    // "60 fps  16.7 ms (worst 18.2 ms)", the frame rate from these times taken as whole frames.
    std::string rate_line() const;
    // "work 4.1 ms (worst 6.0 ms)", for the time a frame spends stepping and drawing.
    std::string work_line() const;

private:
    std::array<double, window> times_{};
    int count_ = 0, next_ = 0;
};

// Resident memory now (VmRSS) and at its peak (VmHWM), in KiB, as the kernel counts it in
// /proc/self/status (Linux and Android); both 0 where that cannot be read.
struct ResidentMemory {
    int64_t current_kb = 0, peak_kb = 0;

    static ResidentMemory read();
    // "memory 84.2 MB (peak 91.0 MB)", in MB of 2^20 bytes.
    std::string line() const;
};

}  // namespace bi
