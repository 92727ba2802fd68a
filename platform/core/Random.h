#pragma once
// Uniform random numbers, seedable so that a run can be replayed.

#include <cstdint>
#include <random>

namespace bi {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }

    // `first` is included and `second` excluded, in either order: (0, 3) gives 0..2 and
    // (9, -9) gives -8..9. Equal bounds give that bound.
    int range(int first, int second);
    // A float in the closed range between the two bounds, in either order.
    float range(float first, float second);
    // A float in [0, 1], both ends included.
    float value();

private:
    std::mt19937_64 engine_;
};

}  // namespace bi
