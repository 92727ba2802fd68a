#pragma once
// A parallel loop over [begin, end) on oneTBB's shared pool. Ranges shorter than `serial_below`
// run on the calling thread: below that size, waking the pool costs more than it saves. The call
// returns when every index is done.

#include <functional>

namespace bi {

void parallel_for(int begin, int end, int serial_below, const std::function<void(int first, int last)>& body);

}  // namespace bi
