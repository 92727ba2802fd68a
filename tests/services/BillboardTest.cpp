// The billboard: started once, with the key, the mobile platform, the consent values of the
// device and the main camera, at the end of the creation sequence or on the game's request;
// the requests it refuses; its camera changed; the stand-in's board at the scene's placement
// and its view by the camera. And the skip offset set through the Android bridge at start-up,
// which a failing bridge does not stop.

#include <stdexcept>

#include "platform/external/LocalAndroidBridge.h"
#include "platform/external/LocalBillboard.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "services/Privacy.h"
#include "services/SkipOffsetWorkaround.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using Orvella::AdsManager;

// A device whose consent tool has stored the GDPR values.
class ConsentedDevice : public bi::LocalAndroidBridge {
public:
    ConsentedDevice() : LocalAndroidBridge({}) {}
    int shared_preferences_int(const std::string& key, int fallback) const override {
        return key == "IABTCF_gdprApplies" ? 1 : fallback;
    }
    std::string shared_preferences_string(const std::string& key,
                                          const std::string& fallback) const override {
        return key == "IABTCF_TCString" ? "TC-STRING" : fallback;
    }
};

Orvella::VantrelSettings billboard_settings() {
    auto s = test_settings();
    s.adSettings.AOS_BillboardApiKey = "billboard-key";
    return s;
}

class BillboardTest : public ServicesTest {
protected:
    BillboardTest() : ServicesTest(billboard_settings()) {
        bi::install_render(engine);
        external->androidBridge = std::make_unique<ConsentedDevice>();
    }

    bi::LocalBillboard& billboard() { return *external->local_billboard(); }
    bi::Camera& camera(const char* name, glm::vec3 position, glm::vec3 euler) {
        bi::GameObject& o = engine.scene().create(name);
        o.set_tag("MainCamera");
        o.transform().set_position(position);
        o.transform().set_euler_angles(euler);
        return o.add_component<bi::Camera>();
    }
};

TEST_F(BillboardTest, TheSequenceStartsTheServiceOnceWithTheConsentAndTheMainCamera) {
    launch();
    // The level's placement 8 m in front of a camera that looks at it.
    engine.scene().create(bi::LocalBillboard::placement_name).transform().set_position({0, 2, -8});
    bi::Camera& main = camera("Main Camera", {0, 2, 0}, {0, 180, 0});
    Orvella::Privacy::HAS_ATT_CONSENT = false;
    Orvella::Privacy::CCPA_STRING = "1YYN";
    start_package();
    run(5);
    EXPECT_TRUE(billboard().started());
    EXPECT_EQ(billboard().initializations(), 1);
    EXPECT_EQ(billboard().mode(), bi::BillboardPlatformMode::mobile);
    EXPECT_TRUE(billboard().restrictUserData());
    EXPECT_EQ(billboard().userData(), (bi::BillboardUserData{"TC-STRING", 1, "1YYN"}));
    EXPECT_EQ(billboard().mainCamera(), &main);
    EXPECT_EQ(count("Initializing billboard ad service"), 1u);
    EXPECT_EQ(count("Creating billboard ad"), 1u);
    ASSERT_NE(billboard().board(), nullptr);
    EXPECT_EQ(billboard().impressions(), 1);

    // Started at load, so the game's own request is refused and changes nothing.
    EXPECT_FALSE(AdsManager::InitializeBillboard(&main));
    EXPECT_EQ(count("Billboard is initialized on load; use ChangeBillboardCamera"), 1u);
    EXPECT_EQ(billboard().initializations(), 1);

    AdsManager::ChangeBillboardCamera(nullptr);
    EXPECT_EQ(count("Billboard camera cannot be null!"), 1u);
    EXPECT_EQ(billboard().mainCamera(), &main);
    bi::Camera& other = camera("Other Camera", {0, 2, 0}, {0, 0, 0});
    AdsManager::ChangeBillboardCamera(&other);
    EXPECT_EQ(count("Other Camera is now the billboard camera"), 1u);
    EXPECT_EQ(billboard().mainCamera(), &other);
    Orvella::Privacy::HAS_ATT_CONSENT = true;
    Orvella::Privacy::CCPA_STRING = "";
}

TEST_F(BillboardTest, WithoutTheStartAtLoadTheGameStartsItOnceAndAnEmptyKeySkipsIt) {
    ads().initializeBillboardOnLoad = false;
    start_package();
    run(5);
    EXPECT_FALSE(billboard().started());
    EXPECT_EQ(count("Creating billboard ad"), 0u);

    ads().AOS_BillboardApiKey = "";
    EXPECT_TRUE(AdsManager::InitializeBillboard(nullptr));
    EXPECT_EQ(count("Billboard api key is empty, skipping billboard ad"), 1u);
    EXPECT_FALSE(billboard().started());

    ads().AOS_BillboardApiKey = "billboard-key";
    EXPECT_TRUE(AdsManager::InitializeBillboard(nullptr));
    EXPECT_TRUE(billboard().started());
    EXPECT_FALSE(AdsManager::InitializeBillboard(nullptr));
    EXPECT_EQ(count("Billboard is already initialized!"), 1u);
    EXPECT_EQ(billboard().initializations(), 1);
    EXPECT_EQ(billboard().board(), nullptr);  // this scene has no placement
}

TEST(SkipOffset, IsSetThroughTheBridgeAtStartUpAndAFailingBridgeDoesNotStopTheStart) {
    {
        bi::Engine engine{{.echo_log = false}};
        auto& bridge =
            static_cast<bi::LocalAndroidBridge&>(*bi::install_external(engine).androidBridge);
        Orvella::install_services(engine);
        ASSERT_EQ(bridge.static_calls.size(), 2u);
        for (const std::string& call : bridge.static_calls)
            EXPECT_NE(call.find("(java.lang.Integer(5))"), std::string::npos) << call;
        EXPECT_TRUE(engine.log().contains("interstitial skip offset set to 5 s"));
    }

    class NoSuchClass : public bi::LocalAndroidBridge {
    public:
        NoSuchClass() : LocalAndroidBridge({}) {}
        bi::AndroidClass platform_class(const std::string& name) override {
            throw std::runtime_error("java.lang.ClassNotFoundException: " + name);
        }
    };
    bi::Engine engine{{.echo_log = false}};
    bi::install_external(engine).androidBridge = std::make_unique<NoSuchClass>();
    Orvella::VantrelRuntime& package = Orvella::install_services(engine);
    EXPECT_TRUE(engine.log().contains(
        "the interstitial skip offset was not set: java.lang.ClassNotFoundException"));
    EXPECT_FALSE(engine.log().contains("skip offset set to"));
    // The package still starts.
    package.use_settings(test_settings());
    Orvella::Vantrel::Initialize();
    engine.run_frames(2, frame);
    EXPECT_TRUE(Orvella::Vantrel::isInitialized());
}

}  // namespace
}  // namespace services::test
