#include "game/levelflow/MovingPlatform.h"

#include "game/levelflow/Trigger.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

// A platform without a Trigger never moves, so it counts as at rest.
void MovingPlatform::on_trigger_enter(bi::Collider& other) {
    if ((!trigger || !trigger->isMoving) && other.game_object().compare_tag("Player"))
        other.game_object().transform().set_parent(&transform());
}

// Only a player this platform carries is let go: one that merely brushed past keeps its parent.
void MovingPlatform::on_trigger_leave(bi::Collider& other) {
    bi::Transform& player = other.game_object().transform();
    if (other.game_object().compare_tag("Player") && player.parent() == &transform())
        player.set_parent(nullptr);
}

void MovingPlatform::reflect(bi::TypeBuilder<MovingPlatform>& t) {
    t.field("trigger", &MovingPlatform::trigger);
}
