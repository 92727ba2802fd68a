// The banner: created in the sequence and shown on request (a show before the mediation banner
// exists creates it first, even while the header-bidding answer is still out), shown at once
// with `showBannerOnLoad`, drawn as the test strip where the settings put it, re-created at once
// after every failed load, and gone for good once disabled.

#include "platform/external/LocalHeaderBidding.h"
#include "platform/external/TestBannerOverlay.h"
#include "platform/ui/RectTransform.h"
#include "services/Banner.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using Orvella::AdInitializationOrder;
using Orvella::AdsManager;
using Orvella::AdType;

// A header-bidding service whose answers wait until the test gives them.
class HeldBids : public bi::LocalHeaderBidding {
public:
    void request_banner(const std::string& slot_id, int width, int height,
                        std::function<void(const bi::HeaderBiddingAnswer&)> answer) override {
        requests.push_back(slot_id + " " + std::to_string(width) + "x" + std::to_string(height));
        held.push_back(std::move(answer));
    }
    void answer_all() {
        for (auto& answer : held) answer({true, "bid:banner"});
        held.clear();
    }
    std::vector<std::function<void(const bi::HeaderBiddingAnswer&)>> held;
};

Orvella::VantrelSettings banner_settings() {
    auto s = test_settings();
    s.adSettings.AOS_BN_AdUnitID = "bn-unit";
    s.adSettings.adInitializationOrder = AdInitializationOrder::Banner_Inter_Reward;
    s.adSettings.showBannerOnLoad = false;
    return s;
}

class BannerTest : public ServicesTest {
protected:
    explicit BannerTest(bi::AdStandInSettings stand_in = test_ads())
        : ServicesTest(banner_settings(), stand_in) {}

    bool on_screen() { return mediation().banner_on_screen(); }
    bi::Rect strip_rect() {
        const bi::TestBannerOverlay* overlay = mediation().banner_overlay("bn-unit");
        return overlay ? bi::RectTransform::placement_of(*overlay->strip()).rect : bi::Rect{};
    }
};

TEST_F(BannerTest, AShowWhileThePreBidIsOutCreatesTheBannerFirstAndTheAnswerFollowsIt) {
    ads().AOS_HB_AppID = "hb-app";
    ads().AOS_HB_BN_SlotID = "bn-slot";
    auto bids = std::make_unique<HeldBids>();
    HeldBids& bidding = *bids;
    external->headerBidding = std::move(bids);
    start_package();
    ASSERT_NE(runtime->ads._banner, nullptr);
    EXPECT_EQ(bidding.requests, std::vector<std::string>{"bn-slot 320x50"});
    EXPECT_EQ(mediation().banner_creations(), 0u);
    EXPECT_FALSE(AdsManager::IsBannerDisplayed());

    AdsManager::ShowBanner();
    EXPECT_EQ(package_lines("anner"),
              (std::vector<std::string>{"Createing Banner Ad", "Loading header bidding banner",
                                        "First Ad type: CreateBanner", "Show Banner",
                                        "Banner is not created yet"}));
    EXPECT_EQ(mediation().banner_creations(), 1u);
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
    EXPECT_FALSE(on_screen());  // still loading
    run(1.1);
    EXPECT_TRUE(on_screen());

    // The late answer goes with a new load of the same banner, which stays where it is, shown.
    bidding.answer_all();
    EXPECT_EQ(mediation().banner_local_extra("bn-unit", bi::header_bidding_response_key),
              "bid:banner");
    EXPECT_EQ(mediation().banner_creations(), 2u);
    run(1.1);
    EXPECT_TRUE(on_screen());
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
}

TEST_F(BannerTest, ShowOnLoadShowsAtCreationWhereTheSettingsPutTheStrip) {
    struct Case {
        int position;
        bi::Rect rect;  // at 540x960: 320 x 50 points are 400 x 62.5 pixels
    };
    const Case cases[] = {
        {7, {{70, 0}, {470, 62.5f}}},          // bottom centre, the default
        {0, {{0, 897.5f}, {400, 960}}},        // top left
        {3, {{70, 448.75f}, {470, 511.25f}}},  // centred
        {8, {{140, 0}, {540, 62.5f}}},         // bottom right
        {42, {{70, 0}, {470, 62.5f}}},         // not a position: bottom centre
    };
    ads().showBannerOnLoad = true;
    start_package();
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
    run(1.1);
    ASSERT_TRUE(on_screen());
    for (const Case& c : cases) {
        ads().bannerPosition = c.position;
        mediation().destroy_banner("bn-unit");
        mediation().create_banner("bn-unit", bi::BannerPosition(c.position));
        mediation().show_banner("bn-unit");
        run(1.1);
        const bi::Rect r = strip_rect();
        EXPECT_NEAR(r.min.x, c.rect.min.x, 0.01f) << c.position;
        EXPECT_NEAR(r.min.y, c.rect.min.y, 0.01f) << c.position;
        EXPECT_NEAR(r.max.x, c.rect.max.x, 0.01f) << c.position;
        EXPECT_NEAR(r.max.y, c.rect.max.y, 0.01f) << c.position;
    }

    AdsManager::HideBanner();
    EXPECT_FALSE(AdsManager::IsBannerDisplayed());
    EXPECT_FALSE(on_screen());
    AdsManager::ShowBanner();
    EXPECT_TRUE(on_screen());

    AdsManager::DisableBanner();
    EXPECT_EQ(count("Disposing Banner Ad"), 1u);
    EXPECT_FALSE(on_screen());
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Banner));
    EXPECT_FALSE(AdsManager::IsBannerDisplayed());
}

bi::AdStandInSettings failing_twice() {
    auto a = test_ads();
    a.banner_load_failures = 2;
    return a;
}

class FailingBannerTest : public BannerTest {
protected:
    FailingBannerTest() : BannerTest(failing_twice()) {}
};

TEST_F(FailingBannerTest, EveryFailedLoadIsLoggedAndCreatesTheBannerAgainAtOnce) {
    ads().showBannerOnLoad = true;
    start_package();
    EXPECT_EQ(mediation().banner_creations(), 1u);
    ASSERT_TRUE(run_until([&] { return mediation().banner_creations() == 2; }, 1.2));
    // The failure and the new creation came in the same frame, the load's answer.
    EXPECT_NEAR(now(), 1.0, 2 * frame);
    EXPECT_EQ(count("Banner ad failed to load with error code: NoFill, and message: No fill"), 1u);
    ASSERT_TRUE(run_until([&] { return mediation().banner_creations() == 3; }, 1.2));
    EXPECT_FALSE(on_screen());
    run(1.1);
    EXPECT_TRUE(on_screen());
    EXPECT_EQ(mediation().banner_creations(), 3u);
    EXPECT_EQ(count("Banner ad failed to load"), 2u);
    EXPECT_TRUE(AdsManager::IsBannerDisplayed());
}

}  // namespace
}  // namespace services::test
