/*
 * Exposes the chosen power-up kind as a field under its own name.
 */
#include "game/levelflow/SeekerPowerupManager.h"

#include "platform/core/ComponentRegistry.h"

void SeekerPowerupManager::reflect(bi::TypeBuilder<SeekerPowerupManager>& t) {
    t.field("seekerPowerUps", &SeekerPowerupManager::seekerPowerUps);
}
