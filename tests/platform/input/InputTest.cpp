/*
 * Queues pointer and key calls on an Input installed in a real engine, steps the engine, and reads
 * back what a game script would see in that frame. Presses and releases wait until the next step,
 * which turns them into down and up flags that last one frame, a held state that lasts until
 * release, and a list of that frame's pointer events. Each case therefore queues first, steps,
 * then checks. The last case needs no engine and covers the table of key names.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bi {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Declared before input, whose initialiser needs a finished engine.
    Engine engine{{.echo_log = false}};
    Input& input = install_input(engine);

    void step() { engine.step(1.f / 60); }
};

TEST_F(InputTest, PointerDownAndUpHoldForExactlyOneFrame) {
    input.press_pointer({10, 20});
    EXPECT_FALSE(input.pointer_down()) << "a press takes effect at the next frame";
    step();
    EXPECT_TRUE(input.pointer_down());
    EXPECT_TRUE(input.pointer_held());
    EXPECT_EQ(input.pointer_press_position(), glm::vec2(10, 20));
    step();
    EXPECT_FALSE(input.pointer_down());
    EXPECT_TRUE(input.pointer_held());

    input.move_pointer({30, 40});
    input.release_pointer();
    step();
    EXPECT_TRUE(input.pointer_up());
    EXPECT_FALSE(input.pointer_held());
    EXPECT_EQ(input.pointer_position(), glm::vec2(30, 40))
        << "a release happens where the pointer last was";
    EXPECT_EQ(input.pointer_press_position(), glm::vec2(10, 20));
    step();
    EXPECT_FALSE(input.pointer_up());
    EXPECT_TRUE(input.pointer_events().empty());
}

TEST_F(InputTest, TapBetweenTwoFramesIsSeenWholeInOneFrame) {
    input.press_pointer({5, 5});
    input.release_pointer();
    step();
    EXPECT_TRUE(input.pointer_down());
    EXPECT_TRUE(input.pointer_up());
    // Held shows the state after both events, so a script that polled only this would miss the
    // tap; down and up both report it.
    EXPECT_FALSE(input.pointer_held());
    ASSERT_EQ(input.pointer_events().size(), 2u);
    EXPECT_EQ(input.pointer_events()[0].kind, Input::PointerEvent::Kind::press);
    EXPECT_EQ(input.pointer_events()[1].kind, Input::PointerEvent::Kind::release);
}

TEST_F(InputTest, RepeatedPressesAndStrayReleasesChangeNothing) {
    input.press_pointer({1, 1});
    step();
    input.press_pointer({2, 2});  // still held: only a move
    input.press_key(Key::space);
    step();
    EXPECT_FALSE(input.pointer_down());
    EXPECT_EQ(input.pointer_position(), glm::vec2(2, 2));
    EXPECT_EQ(input.pointer_press_position(), glm::vec2(1, 1));
    input.press_key(Key::space);  // the window's key repeat
    step();
    EXPECT_FALSE(input.key_down(Key::space));
    EXPECT_TRUE(input.key_held(Key::space));

    input.release_key(Key::enter);
    input.release_pointer();
    input.release_pointer();
    // Only the first pointer release ends a press. The second one, and the release of a key that
    // was never pressed, leave no trace, hence a single event.
    step();
    EXPECT_FALSE(input.key_up(Key::enter));
    EXPECT_EQ(input.pointer_events().size(), 1u);
}

TEST_F(InputTest, KeysAreDownHeldAndUpOnTheirOwnFrames) {
    struct Frame {
        bool down, held, up;
    };
    input.press_key(Key::left);
    const Frame expected[] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (int frame = 0; frame < 4; ++frame) {
        // Queued before the third step, so the release shows in frame 2 and is gone in frame 3.
        if (frame == 2) input.release_key(Key::left);
        step();
        EXPECT_EQ(input.key_down(Key::left), expected[frame].down) << "frame " << frame;
        EXPECT_EQ(input.key_held(Key::left), expected[frame].held) << "frame " << frame;
        EXPECT_EQ(input.key_up(Key::left), expected[frame].up) << "frame " << frame;
        EXPECT_FALSE(input.key_held(Key::right));
    }
}

// A script that presses a key during its frame update and notes what it reads each frame.
class KeyScript : public Component {
public:
    std::vector<bool> seen_down;
    void on_frame() override {
        Input& input = *engine().system<Input>();
        seen_down.push_back(input.key_down(Key::e));
        // The entry for this frame is already stored, and the press waits for the next step, so
        // the third entry is the first true one. The key is never released, yet the fourth is
        // false because down lasts one frame.
        if (seen_down.size() == 2) input.press_key(Key::e);
    }
};

TEST_F(InputTest, KeyPressedByAScriptIsDownForOneWholeFrameAfter) {
    engine.registry().add<KeyScript>("KeyScript");
    auto& script = engine.scene().create("Script").add_component<KeyScript>();
    engine.run_frames(5, 1.f / 60);
    EXPECT_EQ(script.seen_down, (std::vector<bool>{false, false, true, false, false}));
}

TEST(KeyNames, EveryKeyHasAName) {
    // The round trip would also fail if two keys shared a name, since a name can lead back to only
    // one of them.
    for (size_t i = 0; i < key_count; ++i)
        EXPECT_EQ(key_named(key_name(Key(i))), Key(i)) << key_name(Key(i));
    EXPECT_EQ(key_name(Key::enter), "return");
    EXPECT_EQ(key_name(Key::digit7), "7");
    EXPECT_EQ(key_named("F13"), std::nullopt);
}

}  // namespace
}  // namespace bi
