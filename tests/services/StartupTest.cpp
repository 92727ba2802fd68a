// The package's start-up: the automatic start after the first scene, the manual one, the
// mediation service's start reported on its own thread and finished on the main thread, the
// services started after it, the start-up event raised once, and the consent values.

#include <filesystem>
#include <thread>

#include "platform/external/DevicePreferencesFile.h"
#include "platform/external/LocalAndroidBridge.h"
#include "platform/external/LocalSocialSdk.h"
#include "services/AccessData.h"
#include "services/Privacy.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using Orvella::InitializationStatus;
using Orvella::Vantrel;

Orvella::VantrelSettings launching() {
    auto s = test_settings();
    s.initializeOnLaunch = true;
    s.initializationDelay = 2;
    return s;
}

class LaunchTest : public ServicesTest {
protected:
    // The settings go in through the constructor because the fixture hands them to the runtime
    // there, before the test body runs.
    LaunchTest() : ServicesTest(launching()) {}
};

TEST_F(LaunchTest, StartsAboutTheDelayAfterTheFirstSceneAndRaisesItsEventOnce) {
    int raised = 0;
    Vantrel::OnVantrelInitialized().add(this, 1, [&] { ++raised; });
    launch();
    // 1.9 seconds stay just short of the delay of 2, and the 0.2 below bring the total to 2.1,
    // enough for the delay and the few frames the start itself takes.
    run(1.9);
    EXPECT_EQ(Vantrel::initializationStatus(), InitializationStatus::NotInitialized);
    run(0.2);
    ASSERT_TRUE(Vantrel::isInitialized());
    EXPECT_EQ(raised, 1);
    // The handler list is emptied once the event has been raised, which is why the handler added
    // further down never runs.
    EXPECT_TRUE(Vantrel::OnVantrelInitialized().empty());
    EXPECT_TRUE(attribution().registered);
    EXPECT_EQ(static_cast<bi::LocalSocialSdk&>(*external->socialSdk).activations, 1);
    // count() looks at one log entry at a time, so the whole banner, line breaks included, has to
    // be a single entry.
    EXPECT_EQ(count("\n================== Vantrel 3.1.1 ==================\n    Log Level: Debug\n "
                    "   Test Mode: "
                    "False\n========================================================\n"),
              1u);

    // Late handlers are never called; a manual start only warns; another scene starts nothing.
    Vantrel::OnVantrelInitialized().add(this, 2, [&] { ++raised; });
    Vantrel::Initialize();
    EXPECT_EQ(count("initializeOnLaunch is true. Please do not call Initialize() manually."), 1u);
    // Three seconds are longer than the delay, so a second start set off by this scene would show
    // up in the counters below.
    launch();
    run(3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(attribution().starts, 1);
}

TEST_F(ServicesTest, WithoutLaunchNothingStartsUntilInitializeAndASecondStartOnlyWarns) {
    launch();
    run(5);
    EXPECT_EQ(Vantrel::initializationStatus(), InitializationStatus::NotInitialized);
    EXPECT_FALSE(mediation().is_initialized());

    std::thread::id reported_on;
    mediation().initialized.add(this, 9, [&](const bi::MediationConfiguration&) {
        reported_on = std::this_thread::get_id();
    });
    Vantrel::Initialize();
    // Initialize only begins the work; the status changes to initialized during the next frame.
    // The second call therefore meets a start in progress, and the one at the end a finished
    // start, with the same warning for both.
    EXPECT_EQ(Vantrel::initializationStatus(), InitializationStatus::Initializing);
    Vantrel::Initialize();
    EXPECT_EQ(count("Vantrel is already initialized or initializing!"), 1u);
    step();
    EXPECT_NE(reported_on, std::this_thread::get_id());
    EXPECT_TRUE(Vantrel::isInitialized());
    // The ads manager was handed over to in the same frame.
    EXPECT_EQ(count("Preparing Ads Manager"), 1u);
    EXPECT_EQ(count("Initializing AdsManager.."), 1u);
    Vantrel::Initialize();
    EXPECT_EQ(count("Vantrel is already initialized or initializing!"), 2u);
}

TEST_F(ServicesTest, AdRevenueReachesTheAttributionService) {
    start_package();
    // Four seconds leave room for the fixture's ad initialization delay of 2 and its load time of
    // 1.
    run(4);
    ASSERT_TRUE(Orvella::AdsManager::IsRewardedReady());
    Orvella::AdsManager::ShowRewarded([] {});
    // One frame is enough: the revenue is passed on when the ad is shown, without waiting for the
    // 10 seconds the fixture gives a rewarded ad.
    step();
    ASSERT_EQ(attribution().revenue.size(), 1u);
    EXPECT_EQ(attribution().revenue[0], "REWARDED rv-unit");
}

TEST(StartupSecrets, ABadKeyIsNamedWithoutItsValueAndTheServiceDoesNotStart) {
    auto settings = test_settings();
    settings.mediationSdkKey = "not-a-key-0123";
    bi::Engine engine{{.echo_log = false}};
    bi::install_external(engine);
    auto& runtime = Orvella::install_services(engine);
    // The check runs before the settings are handed over, so the runtime receives them with the
    // misfit key already taken out.
    settings.apply_secret_overrides(engine.log());
    runtime.use_settings(settings);
    ASSERT_EQ(engine.log().count(bi::LogLevel::error), 1u);
    const std::string line = engine.log().first(bi::LogLevel::error);
    EXPECT_NE(line.find("the ad mediation SDK key"), std::string::npos) << line;
    EXPECT_EQ(line.find("not-a-key-0123"), std::string::npos) << line;
    Vantrel::Initialize();
    // A start with a good key finishes within one frame, so three give this one ample time to show
    // itself.
    engine.run_frames(3, frame);
    EXPECT_FALSE(engine.system<bi::ExternalServices>()->mediation->is_initialized());
    // The whole log is searched again because lines written during the start could quote the key
    // too.
    for (const auto& l : engine.log().lines())
        EXPECT_EQ(l.text.find("not-a-key-0123"), std::string::npos);
}

TEST_F(ServicesTest, ConsentIsReadFromTheDevicePreferencesOnEveryAccess) {
    EXPECT_EQ(Orvella::Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Orvella::Privacy::TCString(), "");

    const auto folder =
        std::filesystem::temp_directory_path() /
        ("blendin-consent-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    // The new bridge and the preferences object below share one folder, so what the object writes
    // is what Privacy reads through the bridge.
    external->androidBridge = std::make_unique<bi::LocalAndroidBridge>(folder);
    EXPECT_EQ(Orvella::Privacy::IS_GDPR_APPLICABLE(), 0);
    const bi::DevicePreferencesFile prefs(folder);
    std::string why;
    ASSERT_TRUE(prefs.set_int("IABTCF_gdprApplies", 1, why)) << why;
    ASSERT_TRUE(
        prefs.set_string("IABTCF_TCString", "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA", why))
        << why;
    EXPECT_EQ(Orvella::Privacy::IS_GDPR_APPLICABLE(), 1);
    EXPECT_EQ(Orvella::Privacy::TCString(), "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
    // If the first removal fails, && skips the second, so `why` still holds the first reason.
    ASSERT_TRUE(prefs.remove("IABTCF_gdprApplies", why) && prefs.remove("IABTCF_TCString", why))
        << why;
    // Values kept from the earlier reads would fail here.
    EXPECT_EQ(Orvella::Privacy::IS_GDPR_APPLICABLE(), 0);
    EXPECT_EQ(Orvella::Privacy::TCString(), "");
    std::filesystem::remove_all(folder);
}

TEST_F(ServicesTest, AccessDataFactoriesFillTheirRecordsFromTheSettings) {
    // Different ids for Android and iOS show which field each record was filled from.
    ads().AOS_RV_Backup_AdUnitID = "00000000000000b2";
    ads().iOS_RV_Backup_AdUnitID = "00000000000000c2";
    const auto test = Orvella::AccessData::TestSetup();
    EXPECT_EQ(test.Platform, 1);
    EXPECT_EQ(test.InterstitialInterval, 30);
    EXPECT_EQ(test.RewardedAdUnitId, "RewardedAdUnitID");
    EXPECT_TRUE(test.BillboardSandboxMode);
    EXPECT_EQ(test.BundleId, engine.app().identifier());
    EXPECT_EQ(Orvella::AccessData::BackupSetup(Orvella::RuntimePlatform::Android).RewardedAdUnitId,
              "00000000000000b2");
    const auto ios = Orvella::AccessData::BackupSetup(Orvella::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(ios.Platform, 2);
    EXPECT_EQ(ios.RewardedAdUnitId, "00000000000000c2");
    EXPECT_FALSE(ios.BillboardSandboxMode);
    // A platform that is neither Android nor iOS gets the test record, with its fixed id in place
    // of a configured one.
    EXPECT_EQ(Orvella::AccessData::BackupSetup(Orvella::RuntimePlatform::Other).RewardedAdUnitId,
              "RewardedAdUnitID");
    // The complete list is compared, in order. The first "TestSetup" is the direct call; the last
    // comes from the fallback for the unsupported platform.
    EXPECT_EQ(package_lines(),
              (std::vector<std::string>{
                  "TestSetup", "BackupSetup for RZ - Android", "BackupSetup for RZ - IPhonePlayer",
                  "BackupSetup for RZ - Other", "BackupSetup failed", "TestSetup"}));
}

}  // namespace
}  // namespace services::test
