/*
 * Registers the coin value of a pickup as a reflected field.
 */
#include "game/levelflow/Gold.h"

#include "platform/core/ComponentRegistry.h"

void Gold::reflect(bi::TypeBuilder<Gold>& t) {
    t.field("value", &Gold::value);
}
