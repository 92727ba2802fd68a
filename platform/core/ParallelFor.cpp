#include "platform/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace bi {

void parallel_for(int begin, int end, int serial_below, const std::function<void(int, int)>& body) {
    if (end <= begin) return;
    if (end - begin < serial_below) {
        body(begin, end);
        return;
    }
    const int grain = serial_below > 1 ? serial_below / 2 : 1;
    tbb::parallel_for(tbb::blocked_range<int>(begin, end, grain),
                      [&](const tbb::blocked_range<int>& r) { body(r.begin(), r.end()); });
}

void run_jobs(int count, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    const auto worker = [&] {
        for (int i; (i = next++) < count;) job(i);
    };
    const int threads = std::min(count, int(std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(worker);
    worker();
}

}  // namespace bi
