#pragma once
// A platform that picks up the player while its Trigger is at rest, carries it as a child, and
// lets it go when it steps off.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class Trigger;

class MovingPlatform : public bi::Component {
public:
    bi::Ref<Trigger> trigger;

    void on_trigger_enter(bi::Collider& other) override;
    void on_trigger_leave(bi::Collider& other) override;

    static void reflect(bi::TypeBuilder<MovingPlatform>& t);
};
