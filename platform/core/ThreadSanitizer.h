#pragma once
// BLENDIN_TSAN is defined in a build under ThreadSanitizer (gcc and clang each say so their way).

#if defined(__SANITIZE_THREAD__)
#define BLENDIN_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BLENDIN_TSAN 1
#endif
#endif
