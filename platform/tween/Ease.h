#pragma once
// Easing curves: how a tween's progress (0..1 of its duration) turns into the share of the change
// applied. Every curve gives exactly 0 at 0 and exactly 1 at 1; Back and Elastic overshoot in
// between. The curves are the usual Penner set.

#include <cstddef>
#include <iterator>

namespace bi {

enum class Ease {
    linear,
    in_sine,
    out_sine,
    in_out_sine,
    in_quad,
    out_quad,
    in_out_quad,
    in_cubic,
    out_cubic,
    in_out_cubic,
    in_quart,
    out_quart,
    in_out_quart,
    in_quint,
    out_quint,
    in_out_quint,
    in_expo,
    out_expo,
    in_out_expo,
    in_circ,
    out_circ,
    in_out_circ,
    in_elastic,
    out_elastic,
    in_out_elastic,
    in_back,
    out_back,
    in_out_back,
    in_bounce,
    out_bounce,
    in_out_bounce,
};
inline constexpr size_t ease_count = size_t(Ease::in_out_bounce) + 1;

// The eased share at progress `t`; `t` outside 0..1 is clamped.
float ease_value(Ease ease, float t);

// Scene files name the curves as the enumeration does ("out_back").
template <class E>
struct EnumNames;
template <>
struct EnumNames<Ease> {
    static constexpr const char* const names[] = {
        "linear",         "in_sine",  "out_sine",  "in_out_sine",  "in_quad",    "out_quad",
        "in_out_quad",    "in_cubic", "out_cubic", "in_out_cubic", "in_quart",   "out_quart",
        "in_out_quart",   "in_quint", "out_quint", "in_out_quint", "in_expo",    "out_expo",
        "in_out_expo",    "in_circ",  "out_circ",  "in_out_circ",  "in_elastic", "out_elastic",
        "in_out_elastic", "in_back",  "out_back",  "in_out_back",  "in_bounce",  "out_bounce",
        "in_out_bounce",
    };
    static constexpr size_t count = ease_count;
    static_assert(std::size(names) == ease_count);
};

}  // namespace bi
