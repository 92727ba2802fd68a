#include "platform/device/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string_view>

namespace bi {

void FrameStats::add(double seconds) {
    times_[size_t(next_)] = seconds;
    next_ = (next_ + 1) % window;
    count_ = std::min(count_ + 1, window);
}

double FrameStats::mean() const {
    return count_ ? std::accumulate(times_.begin(), times_.begin() + count_, 0.0) / count_ : 0;
}

double FrameStats::worst() const {
    return count_ ? *std::max_element(times_.begin(), times_.begin() + count_) : 0;
}

std::string FrameStats::rate_line() const {
    const double m = mean();
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms (worst %.1f ms)", m > 0 ? 1 / m : 0.0,
                  m * 1e3, worst() * 1e3);
    return text;
}

std::string FrameStats::work_line() const {
    char text[64];
    std::snprintf(text, sizeof text, "work %.1f ms (worst %.1f ms)", mean() * 1e3, worst() * 1e3);
    return text;
}

ResidentMemory ResidentMemory::read() {
    std::ifstream file("/proc/self/status");
    std::ostringstream text;
    text << file.rdbuf();
    const std::string status = text.str();
    // Lines such as "VmRSS:\t   86212 kB".
    const auto field = [&](std::string_view name) -> int64_t {
        const size_t at = status.find(name);
        long long kb = 0;
        if (at == std::string::npos || std::sscanf(status.c_str() + at + name.size(), " %lld", &kb) != 1) return 0;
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
