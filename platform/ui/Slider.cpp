/*
 * Bounds the value on every read and raises an event when a write changes that reading.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"

namespace bi {

float Slider::constrained(float v) const {
    const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

float Slider::value() const {
    return constrained(value_);
}

void Slider::set_value(float v) {
    // Readings are compared, not raw storage: with 5 stored and bounds 0 to 1, set_value(1) raises
    // nothing.
    const float before = value();
    value_ = constrained(v);
    if (value_ == before) return;
    // A local copy, so a handler that calls set_value() again does not alter the value being
    // raised.
    const float now = value_;
    guarded(engine().log(), this, "onValueChanged", [&] { on_value_changed.raise(now); });
}

float Slider::normalized_value() const {
    // Swapped bounds make both differences negative: from 10 to 0, a value of 4 gives -6 / -10 =
    // 0.6.
    const float span = max_value - min_value;
    return span == 0 ? 0 : (value() - min_value) / span;
}

void Slider::reflect(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::min_value);
    t.field("maxValue", &Slider::max_value);
    t.field("value", &Slider::value_);
    t.field("wholeNumbers", &Slider::whole_numbers);
}

}  // namespace bi
