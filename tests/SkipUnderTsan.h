#pragma once
// The system's oneTBB is not built for ThreadSanitizer, which then cannot see how the pool hands
// work between threads and reports races inside TBB's own scheduler. A test that shares work
// over the pool starts with SKIP_PARALLEL_UNDER_TSAN(); the serial paths are tested everywhere.

#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__)
#define BLENDIN_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BLENDIN_TSAN 1
#endif
#endif

#ifdef BLENDIN_TSAN
#define SKIP_PARALLEL_UNDER_TSAN() GTEST_SKIP() << "oneTBB is not instrumented for ThreadSanitizer"
#else
#define SKIP_PARALLEL_UNDER_TSAN() static_cast<void>(0)
#endif
