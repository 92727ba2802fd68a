#pragma once
// What a test ad looks like on the screen: a canvas over everything, dark and framed in yellow,
// saying "Test ad", its kind and a countdown, with a close control. It blocks the pointer from
// the game beneath and stays across scene loads until it is closed. Scripts tap
// "TestAd/Close".

#include <functional>
#include <string>

#include "platform/core/Ref.h"

namespace bi {

class Engine;
class GameObject;
class Text;

class TestAdOverlay {
public:
    static constexpr const char* root_name = "TestAd";

    // Shows the overlay; `on_close` runs when its close control is tapped.
    TestAdOverlay(Engine& engine, const std::string& kind, std::function<void()> on_close);
    ~TestAdOverlay();
    TestAdOverlay(const TestAdOverlay&) = delete;
    TestAdOverlay& operator=(const TestAdOverlay&) = delete;

    void set_countdown(const std::string& text);

private:
    class CloseControl;

    Engine& engine_;
    Ref<GameObject> root_;
    Ref<Text> countdown_;
};

}  // namespace bi
