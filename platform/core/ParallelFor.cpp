#include "platform/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "platform/core/ThreadSanitizer.h"

namespace bi {

void parallel_for(int begin, int end, int serial_below, const std::function<void(int, int)>& body) {
    if (end <= begin) return;
    if (end - begin < serial_below) {
        body(begin, end);
        return;
    }
    const int grain = serial_below > 1 ? serial_below / 2 : 1;
#ifdef BLENDIN_TSAN
    // The system's oneTBB is not built for ThreadSanitizer, which cannot see how its pool hands
    // work between threads and reports the pool's own bookkeeping, and every body it runs, as
    // races. Under the sanitizer the chunks go round a few plain threads instead, whose starts
    // and joins it follows, so a real race in `body` still shows.
    constexpr int sanitized_jobs = 4;
    const int64_t chunks = (int64_t(end) - begin + grain - 1) / grain;
    const int jobs = int(std::min<int64_t>(chunks, sanitized_jobs));
    run_jobs(jobs, [&](int job) {
        for (int64_t chunk = job; chunk < chunks; chunk += jobs) {
            const int64_t first = begin + chunk * grain;
            body(int(first), int(std::min<int64_t>(end, first + grain)));
        }
    });
#else
    tbb::parallel_for(tbb::blocked_range<int>(begin, end, grain),
                      [&](const tbb::blocked_range<int>& r) { body(r.begin(), r.end()); });
#endif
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
