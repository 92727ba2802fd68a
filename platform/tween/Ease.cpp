// The easing curves. The ends are pinned before any formula runs, so every curve meets 0 and 1
// exactly whatever its float rounding in between (the game relies on a tween ending on its value).

#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace bi {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float back_c1 = 1.70158f;
// The in-out form halves the curve's height, so it takes a larger constant to keep a dip of about
// 0.1.
constexpr float back_c2 = back_c1 * 1.525f;
// One more than back_c1, so that in_back ends on back_c3 - back_c1 = 1.
constexpr float back_c3 = back_c1 + 1;
constexpr float elastic_c4 = 2 * pi / 3;
constexpr float elastic_c5 = 2 * pi / 4.5f;

// Four parabolas of the same steepness, for t in 0..1. Each later branch shifts t to the middle of
// its arc and lifts the arc to start at 1: the second starts 0.5 / 2.75 from its middle, where n1
// * t * t is 0.25, and 0.25 + 0.75 = 1. The tests must stay in rising order.
float out_bounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The in-out curve of a power `p`: in for the first half, out for the second.
float in_out_power(float t, float p) {
    // The factors make the halves meet at 0.5: for p = 3 the first gives 4 * 0.125, the second 1 -
    // 1 / 2.
    return t < 0.5f ? std::pow(2.f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

}  // namespace

float ease_value(Ease ease, float t) {
    // The formulas alone would miss the ends: in_expo gives 2^-10, about 0.001, at 0. The two
    // guards also keep the circ curves' square roots from negative arguments.
    if (!(t > 0)) return 0;  // NaN reads as the start
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::in_sine:
            return 1 - std::cos(t * pi / 2);
        case Ease::out_sine:
            return std::sin(t * pi / 2);
        case Ease::in_out_sine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::in_quad:
            return t * t;
        case Ease::out_quad:
            return 1 - (1 - t) * (1 - t);
        case Ease::in_out_quad:
            return in_out_power(t, 2);
        case Ease::in_cubic:
            return t * t * t;
        case Ease::out_cubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::in_out_cubic:
            return in_out_power(t, 3);
        case Ease::in_quart:
            return t * t * t * t;
        case Ease::out_quart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::in_out_quart:
            return in_out_power(t, 4);
        case Ease::in_quint:
            return t * t * t * t * t;
        case Ease::out_quint:
            return 1 - std::pow(1 - t, 5.f);
        case Ease::in_out_quint:
            return in_out_power(t, 5);
        case Ease::in_expo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::out_expo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::in_out_expo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                            : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::in_circ:
            return 1 - std::sqrt(1 - t * t);
        case Ease::out_circ:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::in_out_circ:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::in_elastic:
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * elastic_c4);
        case Ease::out_elastic:
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * elastic_c4) + 1;
        case Ease::in_out_elastic:
            // At t = 0.5 the sine's argument is -1.125 * elastic_c5 = -pi / 2, so both halves give
            // 0.5.
            return t < 0.5f
                       ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * elastic_c5)) /
                             2
                       : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * elastic_c5) /
                                 2 +
                             1;
        case Ease::in_back:
            return back_c3 * t * t * t - back_c1 * t * t;
        case Ease::out_back:
            // t - 1 is negative here, which std::pow accepts because the exponents are whole
            // numbers.
            return 1 + back_c3 * std::pow(t - 1, 3.f) + back_c1 * std::pow(t - 1, 2.f);
        case Ease::in_out_back:
            return t < 0.5f
                       ? std::pow(2 * t, 2.f) * ((back_c2 + 1) * 2 * t - back_c2) / 2
                       : (std::pow(2 * t - 2, 2.f) * ((back_c2 + 1) * (t * 2 - 2) + back_c2) + 2) /
                             2;
        case Ease::in_bounce:
            return 1 - out_bounce(1 - t);
        case Ease::out_bounce:
            return out_bounce(t);
        case Ease::in_out_bounce:
            // Each half runs a whole bounce at half height, the first one mirrored: at t = 0.25,
            // out_bounce(0.5) is 0.765625 and the result about 0.117.
            return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
    }
    return t;  // an enumeration value from outside the set behaves as linear
}

}  // namespace bi
