#pragma once
// A parallel loop over [begin, end) on oneTBB's shared pool. Ranges shorter than `serial_below`
// run on the calling thread: below that size, waking the pool costs more than it saves. The call
// returns when every index is done.

#include <functional>

namespace bi {

void parallel_for(int begin, int end, int serial_below,
                  const std::function<void(int first, int last)>& body);

// Jobs 0..count-1 of uneven length side by side on plain threads, one per core at most, the
// caller's among them; returns when every job is done. For rare work (a scene's files, a mesh's
// layout in texture space) where a few thread starts cost little beside it, and which the
// thread sanitizer can follow (the pool's threads it cannot). A job must not throw.
void run_jobs(int count, const std::function<void(int job)>& job);

}  // namespace bi
