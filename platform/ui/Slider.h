#pragma once
// A value within [min_value, max_value], whole when `whole_numbers` is on. Whatever is stored
// (a scene file's value, bounds changed later), `value()` reads within the range; bounds given
// the wrong way round are taken as the range between them. With whole numbers the bounds are
// expected to be whole.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bi {

template <class T>
class TypeBuilder;

class Slider : public Component {
public:
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    Event<float> on_value_changed;

    float value() const;
    // Raises on_value_changed with the new value when value() changes.
    void set_value(float value);
    // 0 at min_value, 1 at max_value.
    float normalized_value() const;

    static void reflect(TypeBuilder<Slider>& t);

private:
    float constrained(float value) const;

    float value_ = 0;
};

}  // namespace bi
