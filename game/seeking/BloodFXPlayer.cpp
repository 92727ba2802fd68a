// The strike of the player seeker's "Hit" animation: blood on the bot the player last touched.

#include "game/seeking/BloodFXPlayer.h"

#include "game/levelflow/PlayerManager.h"
#include "game/seeking/Seeker.h"
#include "platform/core/ComponentRegistry.h"

void BloodFXPlayer::Hit() {
    if (PlayerManager::Instance && PlayerManager::Instance->playerSeeker)
        PlayerManager::Instance->playerSeeker->PlayBloodFX();
}

void BloodFXPlayer::reflect(bi::TypeBuilder<BloodFXPlayer>& t) {
    t.method("Hit", &BloodFXPlayer::Hit);
}
