// The strike of the computer-controlled seeker's "Hit" animation: the seeker above the skin plays
// the blood effect of the hiders it touches.

#include "game/seeking/BloodFXBot.h"

#include "game/seeking/Seeker_Bot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

void BloodFXBot::Hit() {
    if (Seeker_Bot* seeker = game_object().get_component_in_parent<Seeker_Bot>())
        seeker->PlayBloodFX();
}

void BloodFXBot::reflect(bi::TypeBuilder<BloodFXBot>& t) {
    t.method("Hit", &BloodFXBot::Hit);
}
