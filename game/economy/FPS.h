#pragma once
// A frame-rate label, refreshed every 0.5 s with the whole frames per second of the last frame.

#include <string>

#include "platform/core/Component.h"

namespace bi {
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class FPS : public bi::Component {
public:
    bi::Ref<bi::Text> fpsText;
    std::string label;
    float count = 0;

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<FPS>& t);

private:
    bi::Sequence refresh();

    bi::SequenceHandle refreshing_;
};
