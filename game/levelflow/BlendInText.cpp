/*
 * Sets the label as play begins, and leaves it alone without a LevelManager or at a position other
 * than 1.
 */
#include "game/levelflow/BlendInText.h"

#include "game/levelflow/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void BlendInText::on_play_begins() {
    if (!LevelManager::Instance || LevelManager::Instance->currentLevel != 1) return;
    if (auto* label = game_object().get_component<bi::Text>())
        label->text = "Blend in with the same colors";
}
