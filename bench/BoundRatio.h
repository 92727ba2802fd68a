#pragma once
// A kernel timed beside its bound (usually a copy of the bytes it reads) in the same run, so the
// ratio holds on a quiet machine and a busy one alike. The two alternate in short batches and
// each batch is timed whole; the counters give both medians per call and their ratio. Register
// with UseManualTime(): the iteration time is the kernel's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double median_of(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

template <class Work, class Bound>
void time_against_bound(benchmark::State& state, Work&& work, Bound&& bound, int batch = 8) {
    using Clock = std::chrono::steady_clock;
    auto time_batch = [batch](auto& body) {
        const auto begin = Clock::now();
        for (int i = 0; i < batch; ++i) {
            body();
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(Clock::now() - begin).count() / batch;
    };
    std::vector<double> work_seconds, bound_seconds;
    for (auto _ : state) {
        const double seconds = time_batch(work);
        state.SetIterationTime(seconds);
        work_seconds.push_back(seconds);
        bound_seconds.push_back(time_batch(bound));
    }
    const double work_median = median_of(work_seconds), bound_median = median_of(bound_seconds);
    state.counters["us"] = work_median * 1e6;
    state.counters["bound_us"] = bound_median * 1e6;
    state.counters["per_bound"] = work_median / bound_median;
}

}  // namespace bench
