#pragma once
// The level sequence: which level object of the scene is played, the saved position
// ("CurrentLevel", wrapping back to 2) and the count of completed levels ("InfiniteLevel"),
// the level label, and the developer keys W, S, R and Space. It acts before every other game
// component when play begins, so they all see the wrapped and skipped position.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace bi {
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi
class Level;
class LevelProgression;

class LevelManager : public bi::Component {
public:
    static inline bi::Ref<LevelManager> Instance;
    // `infiniteLevel` while the seek tutorial is played: the levels completed before it.
    static constexpr int seek_tutorial_count = 3;

    std::vector<bi::Ref<bi::GameObject>> levels;  // index i: position i + 1
    std::vector<bi::Ref<bi::Text>> levelText;
    bi::Ref<LevelProgression> levelProgression;
    bi::Ref<bi::GameObject> seekTutLevel;
    int currentLevel = 1;
    bool isAlreadyLoaded = false;
    int infiniteLevel = 0;

    // The Level of `levels[currentLevel - 1]`; nullptr (logged) when the scene has no such level.
    Level* GetCurrentLevel() const;
    void InitNewLevel();
    void OnLevelCompleted();
    void TurnOnSeekMode();
    void LoadLevel();
    void LevelFailed() {}
    // For what counts when the winning screen shows: the level completes only when the player
    // goes on from that screen, so one who quits there wins the same level again. Runs `count`
    // unless it already ran for this level (the count of completed levels it last ran at is
    // kept under `mark_key`), and commits what it writes together with that mark.
    void count_once_per_level(std::string_view mark_key, const std::function<void()>& count);
    // Reads or writes the position without saving it.
    int CurrentLevel() const { return currentLevel; }
    void CurrentLevel(int value) { currentLevel = value; }

    void on_created() override;
    void on_play_begins() override;
    void on_frame() override;

    static void reflect(bi::TypeBuilder<LevelManager>& t);

private:
    // The entry at a 1-based position, or nullptr (logged) outside the list.
    bi::GameObject* level_object(int position) const;
};
