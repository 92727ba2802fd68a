#pragma once
// The revive offer's pie timer ends the offer as its decline control would: when the pie has
// drained while the offer is still shown, the player's hider is killed for good and the level
// ends (Hider.TryKilling). A timer that ran out and changed nothing would mislead.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class ReviveTimeout : public bi::Component {
public:
    void on_enabled() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<ReviveTimeout>&) {}

private:
    void TimedOut(bool);
};
