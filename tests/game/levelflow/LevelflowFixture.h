#pragma once
// What the level-flow tests share: the game fixture (engine, input with developer keys on,
// tweens, in-memory save, object and frame helpers) with the game's types registered (so
// execution orders hold), and a game scene built like a scene file: every object and field
// first, the hooks after.

#include <string>
#include <vector>

#include "game/economy/EconomyComponents.h"
#include "game/hiding/HidingComponents.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelProgression.h"
#include "game/levelflow/LevelProgressionStep.h"
#include "game/levelflow/LevelflowComponents.h"
#include "game/seeking/SeekingComponents.h"
#include "platform/ui/Text.h"
#include "tests/game/GameFixture.h"

namespace levelflow::test {

using game::test::frame;

class LevelflowTest : public game::test::GameTest {
protected:
    LevelflowTest() {
        register_levelflow_components(engine.registry());
        register_hiding_components(engine.registry());
        register_seeking_components(engine.registry());
        register_economy_components(engine.registry());
    }
};

// A level sequence with `count` level objects ("Level1" ...) under "Levels", two labels, a
// progression strip of four steps (made before the sequence, so it wakes first), and optionally
// the seek tutorial as one of the entries.
struct LevelSequence {
    LevelManager* manager = nullptr;
    LevelProgression* strip = nullptr;
    std::vector<bi::GameObject*> levels;
    std::vector<bi::Text*> labels;
    std::vector<LevelProgressionStep*> steps;

    Level& level(int position) const { return *levels.at(position - 1)->get_component<Level>(); }
    // The 1-based positions of the active level objects.
    std::vector<int> active_positions() const {
        std::vector<int> out;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->active_self()) out.push_back(int(i) + 1);
        return out;
    }
};

inline LevelSequence make_level_sequence(bi::Scene& scene, int count,
                                         int seek_tutorial_position = 0) {
    LevelSequence s;
    s.strip = &scene.create("Strip").add_component<LevelProgression>();
    for (int i = 0; i < 4; ++i) {
        bi::GameObject& step = scene.create("Step" + std::to_string(i), &s.strip->game_object());
        auto& marks = *s.steps.emplace_back(&step.add_component<LevelProgressionStep>());
        marks.currentSelection = &scene.create("Current", &step);
        marks.clearedSelection = &scene.create("Cleared", &step);
        marks.currentSelection->set_active(false);
        marks.clearedSelection->set_active(false);
        s.strip->levelProgressionStep.emplace_back(&marks);
    }
    bi::GameObject& root = scene.create("Levels");
    for (int i = 1; i <= count; ++i) {
        bi::GameObject& level = scene.create("Level" + std::to_string(i), &root);
        level.add_component<Level>();
        s.levels.push_back(&level);
    }
    bi::GameObject& labels = scene.create("Labels");
    for (int i = 0; i < 2; ++i)
        s.labels.push_back(
            &scene.create("Label" + std::to_string(i), &labels).add_component<bi::Text>());
    s.manager = &scene.create("LevelManager").add_component<LevelManager>();
    for (bi::GameObject* level : s.levels) s.manager->levels.emplace_back(level);
    for (bi::Text* label : s.labels) s.manager->levelText.emplace_back(label);
    s.manager->levelProgression = s.strip;
    if (seek_tutorial_position > 0)
        s.manager->seekTutLevel = s.levels.at(seek_tutorial_position - 1);
    return s;
}

}  // namespace levelflow::test
