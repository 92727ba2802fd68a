// The audio-logo ad on the local audio-logo service: the automatic show after every second
// interstitial close (a close without an ad is made up at the next one), the manual show refused
// while the automatic one is on, impressions reported to attribution as revenue / 1000 (in its
// file too), the unit's set-up once the service is up (logo place, consent, the lifecycle
// tracker), a failed start-up, the anchor that links the logo to an interface rectangle, and the
// logo's time held while the application is paused.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/external/DevicePreferencesFile.h"
#include "platform/external/LocalAudioLogo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioLogo.h"
#include "services/AudioLogoAnchor.h"
#include "services/Privacy.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using Orvella::AdsManager;

Orvella::VantrelSettings logo_settings(bool shows_after_interstitials = true) {
    auto s = test_settings();
    s.adSettings.AOS_AudioLogoApiKey = "logo-key";
    s.adSettings.adInitializationOrder = Orvella::AdInitializationOrder::Inter_Reward_Banner;
    s.adSettings.interstitialInterval = 0;
    s.adSettings.showAudioLogoAfterInterstitial = shows_after_interstitials;
    return s;
}

class AudioLogoTest : public ServicesTest {
protected:
    explicit AudioLogoTest(Orvella::VantrelSettings settings = logo_settings(),
                           bi::AdStandInSettings ads = test_ads(),
                           std::filesystem::path data_folder = {})
        : ServicesTest(std::move(settings), ads, std::move(data_folder)) {}

    bi::LocalAudioLogo& logo() { return *external->local_audio_logo(); }
    Orvella::AudioLogo* ad() { return runtime->ads._audioLogo.get(); }

    // The package through its creation sequence, the audio-logo service up and its first ad
    // loaded (a load takes 1 s).
    void start_with_ad() {
        start_package();
        ASSERT_TRUE(run_until([&] { return ad() && ad()->hasAdUnit(); }, 10));
        run(1.1);
    }
    // Shows an interstitial and closes it; whether the logo then shows.
    bool logo_after_an_interstitial() {
        EXPECT_TRUE(run_until([] { return AdsManager::IsInterstitialReady(); }, 5));
        EXPECT_TRUE(AdsManager::ShowInterstitial());
        step();
        EXPECT_TRUE(mediation().showing());
        mediation().close();
        step();
        return logo().showing();
    }
};

TEST_F(AudioLogoTest, FollowsTheFirstThirdAndFifthCloseAndAMissedOneIsTriedAtTheNext) {
    logo().settings().audio_logo_fill_rate = 0;
    start_with_ad();
    std::vector<bool> shown;
    shown.push_back(logo_after_an_interstitial());  // no ad yet: the count steps back
    EXPECT_EQ(ad()->shownCount(), 0);
    logo().settings().audio_logo_fill_rate = 1;
    run(2.1);
    for (int close = 2; close <= 5; ++close) {
        shown.push_back(logo_after_an_interstitial());
        run(3.1);  // the logo closes itself after 3 s
        EXPECT_FALSE(logo().showing()) << "after close " << close;
        run(1.1);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(package_lines("not available yet").size(), 1u);
}

// A manual show is refused with the warning while the logo follows interstitials; without that it
// shows when an ad is there.
class ManualShowTest : public AudioLogoTest, public ::testing::WithParamInterface<bool> {
protected:
    ManualShowTest() : AudioLogoTest(logo_settings(GetParam())) {}
};

TEST_P(ManualShowTest, IsRefusedWhileTheLogoFollowsInterstitials) {
    const bool automatic = GetParam();
    start_with_ad();
    ASSERT_TRUE(AdsManager::IsAudioLogoReady());
    EXPECT_EQ(AdsManager::ShowAudioLogo(), !automatic);
    EXPECT_EQ(logo().showing(), !automatic);
    EXPECT_EQ(package_lines("Are you sure you want to show it manually?").size(),
              automatic ? 1u : 0u);
    if (automatic) {
        EXPECT_TRUE(
            engine.log().contains("[VANTREL][WARN] Audio logo ad is set to show after "
                                  "every 2 interstitials."));
    }
    AdsManager::HideAudioLogo();
    EXPECT_FALSE(logo().showing());
}

INSTANTIATE_TEST_SUITE_P(AfterInterstitials, ManualShowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(AudioLogoTest, AFailedStartUpIsLoggedAndEveryShowIsRefused) {
    logo().settings().audio_logo_init_error = 503;
    start_package();
    run(8);
    ASSERT_TRUE(ad());
    EXPECT_TRUE(engine.log().contains(
        "[VANTREL][ERROR] Audio logo service initialization failed with error code: 503"));
    EXPECT_FALSE(ad()->hasAdUnit());
    EXPECT_FALSE(AdsManager::IsAudioLogoReady());
    EXPECT_FALSE(AdsManager::ShowAudioLogo());
    EXPECT_FALSE(logo_after_an_interstitial());
    EXPECT_FALSE(logo_after_an_interstitial());
}

class AudioLogoFileTest : public AudioLogoTest {
protected:
    static std::filesystem::path fresh_folder() {
        auto folder =
            std::filesystem::temp_directory_path() / ("blendin-logo-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }
    AudioLogoFileTest() : AudioLogoTest(logo_settings(), test_ads(), fresh_folder()) {}
    ~AudioLogoFileTest() override {
        Orvella::Privacy::HAS_ATT_CONSENT = true;
        Orvella::Privacy::CCPA_STRING.clear();
        std::filesystem::remove_all(folder_);
    }

    const std::filesystem::path folder_ = engine.app().data_folder();
};

TEST_F(AudioLogoFileTest, AnImpressionOfHalfIsReportedAsAThousandthOfItInTheAttributionFile) {
    start_with_ad();
    ASSERT_TRUE(logo_after_an_interstitial());
    step();  // the impression is raised on the next frame

    nlohmann::json reported;
    std::ifstream in(folder_ / bi::LocalAttribution::file_name);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["parameters"].value("network", "") == Orvella::AudioLogo::AD_PLATFORM)
            reported = event;
    }
    ASSERT_FALSE(reported.is_null());
    EXPECT_EQ(reported["event"], "ad_revenue");
    EXPECT_EQ(reported["parameters"]["revenue"].get<double>(), 0.5 / 1000);
    EXPECT_EQ(reported["parameters"]["currency"], "USD");
    EXPECT_EQ(reported["parameters"]["ad_type"], "AUDIO_LOGO");
    EXPECT_EQ(reported["parameters"]["placement"], "local_audio_logo");
}

TEST_F(AudioLogoFileTest, OnceTheServiceIsUpTheUnitHasItsPlaceConsentAndTracker) {
    const bi::DevicePreferencesFile device(folder_);
    std::string why;
    ASSERT_TRUE(device.set_int("IABTCF_gdprApplies", 1, why)) << why;
    ASSERT_TRUE(device.set_string("IABTCF_TCString", "CONSENT-STRING", why)) << why;
    Orvella::Privacy::PrepareSettings(0);  // tracking not allowed
    ads().audioLogoPosition = {false, bi::LogoAnchor::top_right, {10, 150}, 64};
    start_with_ad();

    EXPECT_FALSE(logo().gdprConsent);
    EXPECT_EQ(logo().consentString, "CONSENT-STRING");
    EXPECT_TRUE(logo().doNotSell);
    EXPECT_EQ(logo().privacyString, "1YYN");
    EXPECT_FALSE(logo().childDirected);
    EXPECT_EQ(logo().initializations(), 1);

    // The tracker on the service's object hears the application go away and come back.
    engine.set_paused(true);
    EXPECT_TRUE(logo().paused);
    engine.set_paused(false);
    EXPECT_FALSE(logo().paused);
    EXPECT_EQ(package_lines("Audio logo service pause state: "),
              (std::vector<std::string>{"Audio logo service pause state: true",
                                        "Audio logo service pause state: false"}));

    // 64 points at the top right, 10 in from the edge and 150 down, on a 540 x 960 screen.
    ASSERT_TRUE(logo_after_an_interstitial());
    EXPECT_EQ(logo().logo_rect(),
              (bi::Rect{{540 - 10 - 64, 960 - 150 - 64}, {540 - 10, 960 - 150}}));
}

TEST_F(AudioLogoTest, ItsTimeIsHeldWhileTheApplicationIsPaused) {
    start_with_ad();
    ASSERT_TRUE(logo_after_an_interstitial());
    engine.set_paused(true);
    run(10);
    EXPECT_TRUE(logo().showing());
    engine.set_paused(false);
    run(2.9);
    EXPECT_TRUE(logo().showing());
    run(0.2);
    EXPECT_FALSE(logo().showing());
}

// An anchor whose play begins before the service is up: before the ad exists its link fails
// quietly, after that with the not-initialised error; either way it links once the service
// reports its start-up finished and then removes itself.
class AnchorTest : public AudioLogoTest, public ::testing::WithParamInterface<bool> {
protected:
    AnchorTest() : AudioLogoTest(logo_settings(false)) {}

    // A 200 x 100 unit slot at the top left of a canvas, the logo at its bottom right.
    void make_slot() {
        bi::GameObject& root = engine.scene().create("Canvas");
        root.add_component<bi::Canvas>();
        bi::GameObject& slot = engine.scene().create("Slot", &root);
        auto& rect = slot.add_component<bi::RectTransform>();
        rect.anchor_min = rect.anchor_max = rect.pivot = {0, 1};
        rect.size_delta = {200, 100};
        rect.anchored_position = {40, -180};
        slot.add_component<Orvella::AudioLogoAnchor>()._anchor = bi::LogoAnchor::bottom_right;
        slot_ = &rect;
    }
    bi::Ref<bi::RectTransform> slot_;
};

TEST_P(AnchorTest, LinksOnceTheServiceIsUpAndRemovesItself) {
    const bool ad_exists_first = GetParam();
    launch();
    if (ad_exists_first) {
        start_package();
        ASSERT_TRUE(run_until([&] { return ad() != nullptr; }, 10));
        ASSERT_FALSE(logo().is_initialized());
    }
    make_slot();
    step();  // play begins: the first link fails
    EXPECT_NE(slot_->game_object().get_component<Orvella::AudioLogoAnchor>(), nullptr);
    if (!ad_exists_first) start_package();
    ASSERT_TRUE(run_until([&] { return ad() && ad()->hasAdUnit(); }, 10));
    step();
    EXPECT_EQ(slot_->game_object().get_component<Orvella::AudioLogoAnchor>(), nullptr);
    EXPECT_EQ(count("[VANTREL][ERROR] Audio logo service is not initialized"),
              ad_exists_first ? 1u : 0u);

    run(1.1);
    ASSERT_TRUE(AdsManager::ShowAudioLogo());
    EXPECT_TRUE(logo().linked());
    const bi::Rect slot = slot_->screen_rect();
    const float side = slot.size().y;
    EXPECT_EQ(logo().logo_rect(),
              (bi::Rect{{slot.max.x - side, slot.min.y}, {slot.max.x, slot.min.y + side}}));
}

INSTANTIATE_TEST_SUITE_P(StartedBefore, AnchorTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "TheServiceWasUpAfterTheAdWasMade" : "TheAdWasMade";
});

}  // namespace
}  // namespace services::test
