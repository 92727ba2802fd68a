#include "platform/core/Random.h"

#include <cmath>

namespace bi {

int Random::range(int first, int second) {
    if (first == second) return first;
    if (first < second) return std::uniform_int_distribution<int>(first, second - 1)(engine_);
    return std::uniform_int_distribution<int>(second + 1, first)(engine_);
}

float Random::range(float first, float second) {
    // std::lerp meets both bounds exactly and stays between them; first + (second - first) * t
    // overflows for bounds of opposite sign far apart and can round past `second`.
    return std::lerp(first, second, value());
}

float Random::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    constexpr uint32_t steps = (1u << 24) - 1;
    return float(engine_() & steps) / float(steps);
}

}  // namespace bi
