/*
 * Both events lead to show_current, which reads the current level from LevelManager and writes the
 * matching text into the label on its own object. Without a level sequence, a level or a label it
 * changes nothing.
 */
#include "game/levelflow/GameModeText.h"

#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void GameModeText::on_enabled() {
    show_current();
}

void GameModeText::on_play_begins() {
    show_current();
}

void GameModeText::show_current() {
    // Before the level sequence's play begins the saved position may still lie past the list.
    const LevelManager* levels = LevelManager::Instance.get();
    // Positions count from 1, so a list of 20 accepts 1 to 20. The test against 1 comes first, so
    // a negative position never reaches the cast to size_t.
    if (!levels || levels->currentLevel < 1 || size_t(levels->currentLevel) > levels->levels.size())
        return;
    const Level* level = levels->GetCurrentLevel();
    auto* label = game_object().get_component<bi::Text>();
    if (!level || !label) return;
    // The seek tutorial (the fourth level played) starts seek mode only.
    const bool seek_tutorial = levels->infiniteLevel == LevelManager::seek_tutorial_count;
    // The level's kind outranks the tutorial, and an empty seekTutorial falls back to hideAndSeek
    // rather than leaving the label as it was.
    const std::string& text = level->gameMode == GameMode::PaintWar    ? paintWar
                              : level->gameMode == GameMode::Bonus     ? bonus
                              : seek_tutorial && !seekTutorial.empty() ? seekTutorial
                                                                       : hideAndSeek;
    if (!text.empty()) label->text = text;
}

void GameModeText::reflect(bi::TypeBuilder<GameModeText>& t) {
    t.field("hideAndSeek", &GameModeText::hideAndSeek);
    t.field("paintWar", &GameModeText::paintWar);
    t.field("bonus", &GameModeText::bonus);
    t.field("seekTutorial", &GameModeText::seekTutorial);
}
