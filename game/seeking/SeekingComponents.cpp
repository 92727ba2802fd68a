/*
 * Ties six component classes to registry keys spelled like the classes; each add instantiates a
 * template on its class, so the header of every class registered here has to be included.
 */
#include "game/seeking/SeekingComponents.h"

#include "game/seeking/BloodFXBot.h"
#include "game/seeking/BloodFXPlayer.h"
#include "game/seeking/HealthBar.h"
#include "game/seeking/HealthBarAlligner.h"
#include "game/seeking/Seeker.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/core/ComponentRegistry.h"

void register_seeking_components(bi::ComponentRegistry& registry) {
    registry.add<Seeker_Bot>("Seeker_Bot");
    registry.add<Seeker>("Seeker");
    registry.add<HealthBar>("HealthBar");
    registry.add<HealthBarAlligner>("HealthBarAlligner");
    registry.add<BloodFXBot>("BloodFXBot");
    registry.add<BloodFXPlayer>("BloodFXPlayer");
}
