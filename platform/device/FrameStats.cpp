/*
 * Keeps recent times in a ring and turns their mean and worst into overlay text; before the first
 * add, both are 0.
 */
#include "platform/device/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace bi {

void FrameStats::add(double seconds) {
    times_[size_t(next_)] = seconds;
    // The 61st time replaces the oldest, in slot 0. Until the ring fills, only the first count_
    // slots hold times, so mean and worst stop there.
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

}  // namespace bi
