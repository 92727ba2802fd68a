#pragma once
// Frame times for the overlay (F1): the mean and worst of the last `window` frames.

#include <array>
#include <string>

namespace bi {

class FrameStats {
public:
    static constexpr int window = 60;

    void add(double seconds);
    double mean() const;
    double worst() const;
    // "60 fps  16.7 ms (worst 18.2 ms)"
    std::string line() const;

private:
    std::array<double, window> times_{};
    int count_ = 0, next_ = 0;
};

}  // namespace bi
