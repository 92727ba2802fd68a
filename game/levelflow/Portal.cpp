// A pair of portals. Stepping into a free pair moves the player to the other end with its
// movement off and marks that end in use; arriving there (the enter the move causes) gives the
// movement back, and walking out of it frees the pair, so the player is never sent back at once.

#include "game/levelflow/Portal.h"

#include "game/hiding/JoystickMovement.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

void Portal::on_trigger_enter(bi::Collider& other) {
    bi::GameObject& player = other.game_object();
    if (!player.compare_tag("Player")) return;
    auto* movement = player.get_component<JoystickMovement>();
    if (!inUse && otherPortal && !otherPortal->inUse) {
        if (!movement) return;
        movement->set_enabled(false);
        player.transform().set_position(otherPortal->transform().position());
        otherPortal->inUse = true;
    } else if (inUse && movement) {
        movement->set_enabled(true);
    }
}

void Portal::on_trigger_leave(bi::Collider& other) {
    bi::GameObject& player = other.game_object();
    if (!player.compare_tag("Player") || !inUse) return;
    if (auto* movement = player.get_component<JoystickMovement>()) movement->set_enabled(true);
    inUse = false;
}

void Portal::reflect(bi::TypeBuilder<Portal>& t) {
    t.field("otherPortal", &Portal::otherPortal);
    t.field("inUse", &Portal::inUse);
}
