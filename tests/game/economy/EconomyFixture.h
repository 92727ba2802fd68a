#pragma once
// What the economy tests share: a headless engine with input (developer keys on), tweens,
// audio and haptics, cameras, the interface, an in-memory save and the services package, the
// economy's types registered, and helpers to make objects, build them like a scene file and
// step the frames.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/economy/EconomyComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/RenderModule.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/VantrelRuntime.h"

namespace economy::test {

inline constexpr float frame = 1.f / 60;

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest() {
        bi::install_render(engine);
        bi::install_ui(engine);
        bi::install_audio(engine);
        register_economy_components(engine.registry());
        input.set_dev_keys(true);
    }

    bi::Engine engine{{.echo_log = false}};
    bi::Input& input = bi::install_input(engine);
    bi::TweenSystem& tweens = bi::install_tween(engine);
    bi::PrefsStore& store = bi::save_store(engine);
    Orvella::VantrelRuntime& services = Orvella::install_services(engine);

    bi::GameObject& object(std::string name, bi::GameObject* parent = nullptr) {
        return engine.scene().create(std::move(name), parent);
    }
    template <class T>
    T& add(std::string name, bi::GameObject* parent = nullptr) {
        return object(std::move(name), parent).add_component<T>();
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
    // Registers scene `index` as made by `make`, so that loads of it can be asked for.
    void scene(int index, std::function<void(bi::Engine&)> make) {
        engine.scenes().add(
            index, "scene" + std::to_string(index), [](std::string&) { return std::make_shared<int>(0); },
            [make](bi::Engine& e, const std::shared_ptr<void>&, std::string&) {
                make(e);
                return true;
            });
    }
    size_t one_shots() const {
        size_t n = 0;
        for (const auto& r : engine.system<bi::AudioSystem>()->requests())
            n += r.kind == bi::AudioRequest::Kind::one_shot ? 1 : 0;
        return n;
    }
};

}  // namespace economy::test
