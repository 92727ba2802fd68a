#pragma once
// Marks an interface rectangle that the edge-of-screen indicators keep clear of while it is
// shown: a control the player works with, which an arrow must not sit on. An indicator that
// would is moved in along its line from the screen's centre (UiSystem::keep_clear), so it
// still points the same way.

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;

class IndicatorKeepOut : public Component {
public:
    void on_enabled() override;
    void on_disabled() override;

    static void reflect(TypeBuilder<IndicatorKeepOut>& t);
};

}  // namespace bi
