// The level sequence.
// - Reads "CurrentLevel" (default 1) and "InfiniteLevel" (default 0) when created.
// - When play begins, before any other game component (lowest execution order): deactivates
//   every level, wraps a position past the end back to 2 (the hide tutorial is never replayed),
//   activates the level, skips the seek tutorial for players past 30 completed levels, and
//   labels the level "Hide Tutorial", "Seek Tutorial" or "Level {0}".
// - OnLevelCompleted advances both counters once per scene load; the new position is played
//   from the next load of the game scene.
// - Developer keys: W completes and reloads, S reloads, R erases the save and reloads, Space
//   makes the player faster.

#include "game/levelflow/LevelManager.h"

#include <climits>

#include "game/hiding/Hider.h"
#include "game/hiding/JoystickMovement.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelProgression.h"
#include "game/levelflow/PlayerManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* current_level_key = "CurrentLevel";
constexpr const char* infinite_level_key = "InfiniteLevel";
constexpr int first_replayed_position = 2;
constexpr int seek_tutorial_skipped_after = 30;
}  // namespace

void LevelManager::on_created() {
    Instance = this;
    const bi::PrefsStore& store = bi::save_store(engine());
    currentLevel = store.get_int(current_level_key, 1);
    infiniteLevel = store.get_int(infinite_level_key, 0);
}

void LevelManager::on_play_begins() {
    InitNewLevel();
}

bi::GameObject* LevelManager::level_object(int position) const {
    bi::GameObject* level =
        position >= 1 && size_t(position) <= levels.size() ? levels[position - 1].get() : nullptr;
    if (!level)
        engine().log().error("LevelManager '" + game_object().path() +
                             "': no level object at position " + std::to_string(position) + " of " +
                             std::to_string(levels.size()));
    return level;
}

Level* LevelManager::GetCurrentLevel() const {
    bi::GameObject* object = level_object(currentLevel);
    Level* level = object ? object->get_component<Level>() : nullptr;
    if (object && !level)
        engine().log().error("LevelManager: level object '" + object->path() + "' has no Level");
    return level;
}

void LevelManager::InitNewLevel() {
    bi::PrefsStore& store = bi::save_store(engine());
    isAlreadyLoaded = false;
    for (const auto& level : levels)
        if (level) level->set_active(false);
    if (currentLevel < 1) {
        // Only a damaged save gets here; the game goes on from the start.
        engine().log().error("LevelManager: saved position " + std::to_string(currentLevel) +
                             " is below 1, playing position 1");
        currentLevel = 1;
    }
    if (size_t(currentLevel) > levels.size()) {
        currentLevel = first_replayed_position;
        store.set_int(current_level_key, currentLevel);
    }
    LoadLevel();
    if (infiniteLevel > seek_tutorial_skipped_after && seekTutLevel &&
        seekTutLevel->active_in_hierarchy()) {
        ++currentLevel;
        if (size_t(currentLevel) > levels.size()) {
            // The seek tutorial should never be the last entry; wrapping keeps a level in play.
            engine().log().error(
                "LevelManager: the skipped seek tutorial is the last level, playing position 2");
            currentLevel = first_replayed_position;
        }
        store.set_int(current_level_key, currentLevel);
        seekTutLevel->set_active(false);
        LoadLevel();
        if (levelProgression) levelProgression->OnNextLevel();
    }
    const std::string label = infiniteLevel <= 0 ? std::string("Hide Tutorial")
                              : infiniteLevel == seek_tutorial_count
                                  ? std::string("Seek Tutorial")
                                  : "Level " + std::to_string(infiniteLevel);
    for (const auto& text : levelText)
        if (text) text->text = label;
}

void LevelManager::OnLevelCompleted() {
    if (isAlreadyLoaded) return;
    isAlreadyLoaded = true;
    currentLevel = bi::add_saturated(currentLevel, 1);
    infiniteLevel = bi::add_saturated(infiniteLevel, 1);
    // The position, the count and the strip's step move on together or not at all.
    bi::PrefsStore& store = bi::save_store(engine());
    bi::PrefsStore::Batch batch(store);
    store.set_int(current_level_key, currentLevel);
    store.set_int(infinite_level_key, infiniteLevel);
    if (levelProgression) levelProgression->OnNextLevel();
    batch.commit();
}

void LevelManager::count_once_per_level(std::string_view mark_key,
                                        const std::function<void()>& count) {
    bi::PrefsStore& store = bi::save_store(engine());
    if (store.has(mark_key) && store.get_int(mark_key) == infiniteLevel) return;
    bi::PrefsStore::Batch batch(store);
    count();
    store.set_int(mark_key, infiniteLevel);
    batch.commit();
}

void LevelManager::TurnOnSeekMode() {
    if (bi::GameObject* level = level_object(currentLevel)) level->set_active(false);
    if (seekTutLevel) seekTutLevel->set_active(true);
}

void LevelManager::LoadLevel() {
    if (bi::GameObject* level = level_object(currentLevel)) level->set_active(true);
}

void LevelManager::on_frame() {
    const bi::Input* input = engine().system<bi::Input>();
    if (!input) return;
    if (input->dev_key_down(bi::Key::w)) {
        OnLevelCompleted();
        engine().scenes().load(0);
    }
    if (input->dev_key_down(bi::Key::s)) engine().scenes().load(0);
    if (input->dev_key_down(bi::Key::r)) {
        bi::save_store(engine()).erase_all();
        engine().scenes().load(0);
    }
    if (input->dev_key_down(bi::Key::space) && PlayerManager::Instance &&
        PlayerManager::Instance->playerHider) {
        if (auto* movement = PlayerManager::Instance->playerHider->game_object()
                                 .get_component<JoystickMovement>())
            movement->MoveSpeed += 2;
    }
}

void LevelManager::reflect(bi::TypeBuilder<LevelManager>& t) {
    // Every other game component reads the wrapped and skipped position when its play begins.
    t.order(INT_MIN);
    t.field("levels", &LevelManager::levels);
    t.field("levelText", &LevelManager::levelText);
    t.field("levelProgression", &LevelManager::levelProgression);
    t.field("seekTutLevel", &LevelManager::seekTutLevel);
    t.field("currentLevel", &LevelManager::currentLevel);
    t.field("isAlreadyLoaded", &LevelManager::isAlreadyLoaded);
    t.field("infiniteLevel", &LevelManager::infiniteLevel);
    t.method("InitNewLevel", &LevelManager::InitNewLevel);
    t.method("OnLevelCompleted", &LevelManager::OnLevelCompleted);
    t.method("TurnOnSeekMode", &LevelManager::TurnOnSeekMode);
    t.method("LoadLevel", &LevelManager::LoadLevel);
    t.method("LevelFailed", &LevelManager::LevelFailed);
}
