#pragma once
// One end of a pair of portals: the player stepping in is moved to the other end, and the pair
// works again once the player has walked out of the arrival end.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class Portal : public bi::Component {
public:
    bi::Ref<Portal> otherPortal;
    bool inUse = false;

    void on_trigger_enter(bi::Collider& other) override;
    void on_trigger_leave(bi::Collider& other) override;

    static void reflect(bi::TypeBuilder<Portal>& t);
};
