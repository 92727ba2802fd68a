#pragma once
// What the game rooms' test fixtures share: a headless engine with input (developer keys on),
// tweens and an in-memory save, helpers to make objects and components, to build them like a
// scene file and to step the frames. Each room's fixture adds its systems and registers its types.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"
#include "platform/tween/TweenSystem.h"

namespace game::test {

inline constexpr float frame = 1.f / 60;

class GameTest : public ::testing::Test {
protected:
    GameTest() { input.set_dev_keys(true); }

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

}  // namespace game::test
