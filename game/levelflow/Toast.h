#pragma once
// A short line that says why a tap did nothing (no video ready, a locked mode): shown for
// `seconds`, by controls' refused-tap listeners.

#include <string>

#include "platform/core/Component.h"

namespace bi {
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class Toast : public bi::Component {
public:
    static inline bi::Ref<Toast> Instance;

    bi::Ref<bi::GameObject> panel;
    bi::Ref<bi::Text> label;
    float seconds = 2;

    void Show(std::string message);

    void on_created() override;

    static void reflect(bi::TypeBuilder<Toast>& t);

private:
    void Hide();
};
