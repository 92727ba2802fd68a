#pragma once
// Times for the overlay (F1): the mean and worst of the last `window` frames.

#include <array>
#include <string>

namespace bi {

class FrameStats {
public:
    static constexpr int window = 60;

    void add(double seconds);
    double mean() const;
    double worst() const;
    // "60 fps  16.7 ms (worst 18.2 ms)", the frame rate from these times taken as whole frames.
    std::string rate_line() const;
    // "work 4.1 ms (worst 6.0 ms)", for the time a frame spends stepping and drawing.
    std::string work_line() const;

private:
    std::array<double, window> times_{};
    int count_ = 0, next_ = 0;
};

}  // namespace bi
