// The window's events in the engine's terms: pointer flips, touch, keys and the joystick's arrow
// keys, sizes, focus and pause.

#include <SDL.h>

#include "platform/ui/FixedJoystick.h"
#include "tests/device/DeviceFixture.h"

namespace bi::test {
namespace {

// Hand-made SDL events go straight to the translator, without SDL's queue, and the tests then read
// what arrived in Input, the joystick, the screen sizes and a component's callbacks. Input is read
// after an engine step, while the actions returned by handle and the focus and pause calls are
// checked without one. The set-up replaces the fixture's equal window and screen sizes, so window
// coordinates are both doubled and flipped on their way to the screen.
class Events : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        events().set_sizes({540, 960}, {1080, 1920});  // a screen of two pixels per window unit
    }
    // The type is set before `fill` runs, so a test only fills in the fields its event needs. The
    // translator's answer is passed back for the tests that check it.
    EventTranslator::Action send(Uint32 type, auto&& fill) {
        SDL_Event e{};
        e.type = type;
        fill(e);
        return events().handle(e);
    }
    EventTranslator::Action key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        return send(type, [&](SDL_Event& e) {
            e.key.keysym.sym = code;
            e.key.repeat = repeat;
        });
    }
    EventTranslator::Action window_event(Uint8 what) {
        return send(SDL_WINDOWEVENT, [&](SDL_Event& e) { e.window.event = what; });
    }
    void step() { engine.step(1.f / 60); }
};

TEST_F(Events, PointerPositionsAreScreenPixelsFromTheBottomLeft) {
    send(SDL_MOUSEBUTTONDOWN, [](SDL_Event& e) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 0;
        e.button.y = 0;  // the window's top-left pixel
    });
    step();
    EXPECT_TRUE(input().pointer_down());
    // The position is the middle of the window pixel, scaled by two: x is 0.5 * 2 = 1, and y is
    // 1920 - 0.5 * 2 = 1919.
    EXPECT_EQ(input().pointer_position(), glm::vec2(1, 1919));
    send(SDL_MOUSEBUTTONUP, [](SDL_Event& e) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 539;
        e.button.y = 959;
    });
    step();
    EXPECT_TRUE(input().pointer_up());
    // The opposite corner: x is 539.5 * 2 = 1079, and y is 1920 - 959.5 * 2 = 1.
    EXPECT_EQ(input().pointer_position(), glm::vec2(1079, 1));
    EXPECT_EQ(engine.system<RenderWorld>()->screen_size(), glm::vec2(1080, 1920));
    EXPECT_EQ(engine.system<UiSystem>()->screen_size(), glm::vec2(1080, 1920));
}

TEST_F(Events, TheFirstFingerIsThePointerAndMadeUpMouseEventsAreSkipped) {
    // SDL gives finger positions as fractions of the window from its top-left, not in pixels as
    // for the mouse.
    const auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        send(type, [&](SDL_Event& e) {
            e.tfinger.fingerId = id;
            e.tfinger.x = x;
            e.tfinger.y = y;
        });
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);        // a second finger is not the pointer
    send(SDL_MOUSEBUTTONDOWN, [](SDL_Event& e) {  // what SDL makes of the touch
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 400;
        e.button.y = 10;
    });
    step();
    EXPECT_TRUE(input().pointer_down());
    // A quarter of 540 is 135, and its pixel's middle doubled is 271; in y, 1920 - 240.5 * 2 =
    // 1439. The made-up mouse press at (400, 10) would have put the pointer near (801, 1899).
    EXPECT_NEAR(input().pointer_position().x, 271, 1);
    EXPECT_NEAR(input().pointer_position().y, 1439, 1);
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    step();
    // Lifting the second finger must not release the pointer, which belongs to finger 7.
    EXPECT_TRUE(input().pointer_held());
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    step();
    EXPECT_TRUE(input().pointer_up());
    EXPECT_NEAR(input().pointer_position().y, 959, 1);
}

TEST_F(Events, KeysReachInputAndArrowsSteerTheJoystick) {
    GameObject& o = ui_object("Joystick", &canvas());
    o.add_component<RectTransform>();
    o.add_component<Image>();
    FixedJoystick& stick = o.add_component<FixedJoystick>();
    key(SDL_KEYDOWN, SDLK_w);
    key(SDL_KEYDOWN, SDLK_RIGHT);
    step();
    EXPECT_TRUE(input().key_down(Key::w));
    EXPECT_FALSE(input().dev_key_down(Key::w)) << "developer keys are off unless switched on";
    EXPECT_FLOAT_EQ(stick.horizontal(), 1);
    // The repeat must not count as a new press: key_down goes false on this step while key_held
    // stays true.
    key(SDL_KEYDOWN, SDLK_RIGHT, true);  // a repeat
    step();
    EXPECT_FALSE(input().key_down(Key::right));
    EXPECT_TRUE(input().key_held(Key::right));
    key(SDL_KEYUP, SDLK_RIGHT);
    step();
    EXPECT_FLOAT_EQ(stick.horizontal(), 0);
    // The action comes back from handle itself, so no step is needed.
    EXPECT_EQ(key(SDL_KEYDOWN, SDLK_F1), EventTranslator::Action::toggle_overlay);
    EXPECT_EQ(EventTranslator::key_for(SDLK_F2), std::nullopt);
}

TEST_F(Events, FocusAndMinimisingReachTheGameOnceEach) {
    // Keeps the callbacks in the order they come, so one comparison covers both their order and
    // their number.
    struct Probe : Component {
        std::vector<std::string> calls;
        void on_application_pause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
        void on_application_focus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    };
    Probe& probe = engine.scene().create("Probe").add_component<Probe>();
    key(SDL_KEYDOWN, SDLK_a);
    step();
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    // The second loss of focus must add no second "blur": the five window events here give four
    // calls.
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    window_event(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(events().paused());
    // The A key never gets a key-up event, so only the loss of focus can have released it by this
    // step.
    step();
    EXPECT_FALSE(input().key_held(Key::a)) << "a key held when the focus went is let go";
    window_event(SDL_WINDOWEVENT_RESTORED);
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(window_event(SDL_WINDOWEVENT_SIZE_CHANGED), EventTranslator::Action::resized);
    EXPECT_EQ(send(SDL_QUIT, [](SDL_Event&) {}), EventTranslator::Action::quit);
}

TEST_F(Events, ResizingSetsBothScreenSizesAndIgnoresAnEmptyWindow) {
    events().set_sizes({600, 800}, {600, 800});
    // The zero size must leave the 600x800 set before in force, for both screen sizes and for the
    // scale to_screen uses.
    events().set_sizes({0, 0}, {0, 0});  // minimised
    EXPECT_EQ(engine.system<RenderWorld>()->screen_size(), glm::vec2(600, 800));
    EXPECT_EQ(engine.system<UiSystem>()->screen_size(), glm::vec2(600, 800));
    // Window and screen are the same size here, so only the half pixel and the flip remain: 800 -
    // 0.5 = 799.5.
    EXPECT_EQ(events().to_screen(0, 0), glm::vec2(0.5f, 799.5f));
}

}  // namespace
}  // namespace bi::test
