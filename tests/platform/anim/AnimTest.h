#pragma once
// What the animation tests share: an engine with the anim room installed over a content folder
// of its own in /tmp holding fixtures/character.json (the example controller), a character made
// of child objects (Character > Body > ArmL, Head) and a component that counts the events it
// receives by name.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bi::test {

class Receiver : public Component {
public:
    int footsteps = 0, hits = 0;
    void Footstep() { ++footsteps; }
    void HitStarted() { ++hits; }

    static void reflect(TypeBuilder<Receiver>& t) {
        t.method("Footstep", &Receiver::Footstep);
        t.method("HitStarted", &Receiver::HitStarted);
    }
};

// Destroys its own object at once, animator included, from inside an event.
struct Vanisher : Receiver {
    void Vanish() { scene().destroy_now(game_object()); }
    static void reflect(TypeBuilder<Vanisher>& t) {
        t.inherit<Receiver>().method("Vanish", &Vanisher::Vanish);
    }
};

inline std::filesystem::path make_content_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blendin-anim-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("cannot make a temporary content folder");
    std::filesystem::copy_file(std::filesystem::path(BLENDIN_ANIM_FIXTURES) / "character.json",
                               std::filesystem::path(made) / "character.json");
    return made;
}

class AnimTest : public ::testing::Test {
protected:
    static constexpr float dt = 0.125f;  // exact in binary, so times add up exactly

    AnimTest()
        : content(make_content_folder()),
          engine(EngineOptions{.content_root = content, .echo_log = false}) {
        install_anim(engine);
        engine.registry().add<Receiver>("Receiver");
        engine.registry().add<Vanisher>("Vanisher");
    }
    ~AnimTest() override { std::filesystem::remove_all(content); }

    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((content / path).parent_path());
        std::ofstream(content / path) << text;
    }

    // Character > Body (at y 1) > ArmL, Head; the receiver before the animator.
    template <class R = Receiver>
    Animator& make_character() {
        GameObject& character = engine.scene().create("Character");
        body = &engine.scene().create("Body", &character);
        body->transform().set_local_position({0, 1, 0});
        arm = &engine.scene().create("ArmL", body);
        head = &engine.scene().create("Head", body);
        receiver = &character.add_component<R>();
        Animator& animator = character.add_component<Animator>();
        EXPECT_TRUE(animator.set_controller("character.json"));
        return animator;
    }

    void frames(int n) { engine.run_frames(n, dt); }

    std::filesystem::path content;
    Engine engine;
    GameObject *body = nullptr, *arm = nullptr, *head = nullptr;
    Receiver* receiver = nullptr;
};

}  // namespace bi::test
