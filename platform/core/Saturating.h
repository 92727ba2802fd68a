#pragma once
// Counters that stop at the ends of int instead of wrapping round to the other end.

#include <climits>

namespace bi {

inline int add_saturated(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace bi
