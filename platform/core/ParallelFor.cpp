#include "platform/core/ParallelFor.h"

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

}  // namespace bi
