#pragma once
// What the economy tests share: the game fixture (engine, input with developer keys on, tweens,
// in-memory save, object and frame helpers) with audio and haptics, cameras, the interface and
// the services package added, the economy's types registered, and scene loads to ask for.

#include <functional>
#include <string>

#include "game/economy/EconomyComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiSystem.h"
#include "services/VantrelRuntime.h"
#include "tests/game/GameFixture.h"

namespace economy::test {

using game::test::frame;

class EconomyTest : public game::test::GameTest {
protected:
    EconomyTest() {
        bi::install_render(engine);
        bi::install_ui(engine);
        bi::install_audio(engine);
        register_economy_components(engine.registry());
    }

    // The package with default settings: no ad units, so every ad call answers "not created".
    Orvella::VantrelRuntime& services = [this]() -> Orvella::VantrelRuntime& {
        Orvella::VantrelRuntime& runtime = Orvella::install_services(engine);
        runtime.use_settings({});
        return runtime;
    }();

    // Registers scene `index` as made by `make`, so that loads of it can be asked for.
    void scene(int index, std::function<void(bi::Engine&)> make) {
        engine.scenes().add(
            index, "scene" + std::to_string(index),
            [](std::string&) { return std::make_shared<int>(0); },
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
