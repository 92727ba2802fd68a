#pragma once
// The failing screen names why the level was lost and what to do next time: caught by the
// seeker, the clock run out with no spot's coin taken, or, as the seeker, the clock run out
// before every hider was caught. Filled in when the screen is shown.

#include <string>

#include "platform/core/Component.h"

namespace bi {
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class FailScreenCause : public bi::Component {
public:
    bi::Ref<bi::Text> title;
    bi::Ref<bi::Text> text;
    std::string caughtTitle, caughtText;
    std::string timeUpTitle, timeUpText;
    std::string seekTimeUpTitle, seekTimeUpText;

    void on_enabled() override;

    static void reflect(bi::TypeBuilder<FailScreenCause>& t);
};
