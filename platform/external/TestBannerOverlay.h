#pragma once
// What a test banner looks like on the screen: a strip of 320 x 50 banner points reading
// "Test banner" at one of the service's nine positions, over the game and under a fullscreen test
// ad. A point is 2.5 canvas units, so the strip scales with the screen as the interface does
// (400 x 62 pixels at 540x960). Like a real banner it takes the taps that land on it, so the
// interface keeps its controls out of its way. It stays across scene loads.

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/external/AdMediation.h"

namespace bi {

class Engine;
class GameObject;

class TestBannerOverlay {
public:
    static constexpr const char* root_name = "TestBanner";
    static constexpr glm::vec2 banner_points{320, 50};
    static constexpr float canvas_units_per_point = 2.5f;

    TestBannerOverlay(Engine& engine, BannerPosition position);
    ~TestBannerOverlay();
    TestBannerOverlay(const TestBannerOverlay&) = delete;
    TestBannerOverlay& operator=(const TestBannerOverlay&) = delete;

    // The strip's element, whose placement is where it is drawn.
    GameObject* strip() const { return strip_.get(); }

private:
    Engine& engine_;
    Ref<GameObject> root_;
    Ref<GameObject> strip_;
};

}  // namespace bi
