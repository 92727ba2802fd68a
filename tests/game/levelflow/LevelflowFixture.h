#pragma once
// What the level-flow tests share: a headless engine with input (developer keys on), tweens and
// an in-memory save, the game's types registered (so execution orders hold), helpers to
// make objects and components, and a game scene built like a scene file: every object and
// field first, the hooks after.

#include <gtest/gtest.h>

#include <functional>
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
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"

namespace levelflow::test {

inline constexpr float frame = 1.f / 60;

class LevelflowTest : public ::testing::Test {
protected:
    LevelflowTest() {
        register_levelflow_components(engine.registry());
        register_hiding_components(engine.registry());
        register_seeking_components(engine.registry());
        register_economy_components(engine.registry());
        input.set_dev_keys(true);
    }

    bi::Engine engine{{.echo_log = false}};
    bi::Input& input = bi::install_input(engine);
    bi::TweenSystem& tweens = bi::install_tween(engine);
    bi::PrefsStore& store = bi::save_store(engine);

    bi::GameObject& object(std::string name, bi::GameObject* parent = nullptr, bool active = true) {
        bi::GameObject& o = engine.scene().create(std::move(name), parent);
        o.set_active(active);
        return o;
    }
    template <class T>
    T& add(std::string name, bi::GameObject* parent = nullptr, bool active = true) {
        return object(std::move(name), parent, active).add_component<T>();
    }
    // Builds like a scene load: `make` creates the objects, which all wake when it returns.
    void build(const std::function<void()>& make) {
        bi::Scene::Build scene(engine.scene());
        make();
    }
    void step(int frames = 1) { engine.run_frames(frames, frame); }
    void run(double seconds) { engine.run_for(seconds, frame); }
    void press(bi::Key key) {
        input.press_key(key);
        step();
        input.release_key(key);
        step();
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

inline LevelSequence make_level_sequence(bi::Scene& scene, int count, int seek_tutorial_position = 0) {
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
    for (int i = 0; i < 2; ++i) s.labels.push_back(&scene.create("Label" + std::to_string(i), &labels).add_component<bi::Text>());
    s.manager = &scene.create("LevelManager").add_component<LevelManager>();
    for (bi::GameObject* level : s.levels) s.manager->levels.emplace_back(level);
    for (bi::Text* label : s.labels) s.manager->levelText.emplace_back(label);
    s.manager->levelProgression = s.strip;
    if (seek_tutorial_position > 0) s.manager->seekTutLevel = s.levels.at(seek_tutorial_position - 1);
    return s;
}

}  // namespace levelflow::test
