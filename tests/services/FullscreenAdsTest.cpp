// The interstitial and the rewarded ad: retries after failed loads, the interstitial's pacing
// from the close, the rewarded ad's reward paid once and only for a completed ad, the game
// paused under a showing ad, disabling with a retry pending, and the header-bidding pre-bid.

#include "platform/external/LocalHeaderBidding.h"
#include "services/Interstitial.h"
#include "services/Rewarded.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using Orvella::AdInitializationOrder;
using Orvella::AdsManager;

// Changes a copy, so the other fixtures keep the fill rate of test_ads.
bi::AdStandInSettings no_fill() {
    auto a = test_ads();
    a.fill_rate = 0;
    return a;
}

// Loads fail from the first one on, and the ad settings are changed in the constructor, before a
// test calls start_package.
class NoFillTest : public ServicesTest {
protected:
    NoFillTest() : ServicesTest(test_settings(), no_fill()) {
        ads().adInitializationOrder = AdInitializationOrder::Inter_Reward_Banner;
        ads().AOS_RV_AdUnitID = "";
    }
    // Times of the interstitial's load failures.
    std::vector<double> failures;
    // Call it before start_package, or the first failure may go unrecorded. The times are the
    // engine's stepped time, so the waits between them can be compared closely.
    void record_failures() {
        mediation().interstitial.loadFailed.add(this, 1,
                                                [this](const std::string&, const bi::AdError& e) {
                                                    EXPECT_EQ(e.code, 204);
                                                    failures.push_back(now());
                                                });
    }
};

TEST_F(NoFillTest, FailedLoadsRetryAfter25_50_75And75SecondsAndASuccessStartsOver) {
    record_failures();
    start_package();
    // A load takes a second to answer, so failures come at about 1, 27, 78, 154 and 230 s. The
    // extra half second puts the end of the run just behind the fifth.
    run(1 + 26 + 51 + 76 + 76 + 0.5);
    ASSERT_EQ(failures.size(), 5u);
    const double waits[] = {25, 50, 75, 75};
    // The time between two failures is the retry wait plus the second the load takes: 25 + 1 = 26
    // for the first pair.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], waits[i] + 1, 0.05) << "after failure " << i + 1;
    // Five failures, but the attempt stops counting at 3, which is what holds the wait at 75 s.
    EXPECT_EQ(runtime->ads._interstitial->retryAttempt(), 3);

    // The retry already pending falls due about 305 s in and answers a second later, just inside
    // this run, which ends at about 306.5 s.
    mediation().settings().fill_rate = 1;
    run(76);
    EXPECT_TRUE(AdsManager::IsInterstitialReady());
    EXPECT_EQ(runtime->ads._interstitial->retryAttempt(), 0);
}

TEST_F(NoFillTest, AfterDisablingTheInterstitialAPendingRetryNeverLoads) {
    record_failures();
    start_package();
    run(2);
    ASSERT_EQ(failures.size(), 1u);
    // The baseline is taken after the first failure, with its retry pending for about 26 s in. The
    // 30 s run below passes that moment, so an unchanged count means that the retry was dropped.
    const size_t requests = mediation().load_requests();
    AdsManager::DisableInterstitial();
    run(30);
    EXPECT_EQ(mediation().load_requests(), requests);
}

// The rewarded ad differs from the interstitial here: disabling it does not cancel the retry
// already pending, but the failure of that load schedules no further one.
TEST_F(ServicesTest, AfterDisablingTheRewardedAdAPendingRetryStillLoadsOnce) {
    mediation().settings().fill_rate = 0;
    ads().AOS_IS_AdUnitID = "";
    start_package();
    run(2);
    const size_t requests = mediation().load_requests();
    AdsManager::DisableRewarded();
    run(30);
    EXPECT_EQ(mediation().load_requests(), requests + 1);
    // Long enough to outlast a second wait of 50 s, had one been scheduled.
    run(60);
    EXPECT_EQ(mediation().load_requests(), requests + 1);
}

class ShownTest : public ServicesTest {
protected:
    // Interval and order are set before the package starts, and the 4 s give both ads time to
    // load. That time also counts towards the interstitial's first interval.
    void SetUp() override {
        ads().interstitialInterval = 30;
        ads().adInitializationOrder = AdInitializationOrder::Inter_Reward_Banner;
        start_package();
        run(4);
        ASSERT_TRUE(AdsManager::IsInterstitialReady());
        ASSERT_TRUE(AdsManager::IsRewardedReady());
    }
    int before = 0, after = 0;
    void count_shows(Orvella::AtomicEvent<>& on_before, Orvella::AtomicEvent<>& on_after) {
        on_before.add(this, 1, [this] { ++before; });
        on_after.add(this, 2, [this] { ++after; });
    }
    // The first step brings the ad on screen, and the last lets the close take effect. A failed
    // ASSERT leaves just this helper, not the test that called it.
    void close_when_shown() {
        step();
        ASSERT_TRUE(mediation().showing());
        mediation().close();
        step();
    }
};

TEST_F(ShownTest, InterstitialsArePacedFromTheClose) {
    count_shows(AdsManager::OnBeforeInterstitial(), AdsManager::OnAfterInterstitial());
    EXPECT_FALSE(AdsManager::ShowInterstitial());  // the first interval after start-up
    EXPECT_EQ(before, 0);
    // With the 4 s of SetUp this makes about 31 s, just past the 30 s interval.
    run(27);
    EXPECT_TRUE(AdsManager::ShowInterstitial());
    EXPECT_EQ(before, 1);
    close_when_shown();
    EXPECT_EQ(after, 1);
    // 10 of the 30 s since the close have passed, so the message checked below has to name about
    // 20. The ad is loaded again by then, which leaves the pacing as the reason for the refusal.
    run(10);
    ASSERT_TRUE(AdsManager::IsInterstitialReady());
    engine.log().clear();
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_EQ(before, 1);
    const auto lines = package_lines("too frequently");
    ASSERT_EQ(lines.size(), 1u);
    const std::string prefix =
        "You are trying to show interstitial ad too frequently.\nPlease wait ";
    ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
    // stod reads the number at the front and ignores the text behind it.
    EXPECT_NEAR(std::stod(lines[0].substr(prefix.size())), 20, 0.05) << lines[0];
    run(20.1);
    EXPECT_TRUE(AdsManager::ShowInterstitial());
}

TEST_F(ShownTest, ARewardedAdPaysOnceWhenItsCountdownCompletesAndPausesTheGameMeanwhile) {
    count_shows(AdsManager::OnBeforeRewarded(), AdsManager::OnAfterRewarded());
    // A scale other than 1 shows that the close restores the earlier value and does not just set
    // the default.
    engine.time().set_time_scale(0.5f);
    int rewards = 0;
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++rewards; }));
    EXPECT_EQ(before, 1);
    step();
    EXPECT_EQ(engine.time().time_scale(), 0);
    EXPECT_TRUE(engine.system<bi::AudioSystem>()->muted());
    EXPECT_NE(engine.scene().find("TestAd/Close"), nullptr);
    // The countdown goes on although the time scale is 0. Nothing is paid at 9.5 s, and the reward
    // has come by 10.1 s.
    run(9.5);
    EXPECT_EQ(rewards, 0);
    run(0.6);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.time().time_scale(), 0.5f);
    EXPECT_FALSE(engine.system<bi::AudioSystem>()->muted());
    EXPECT_FALSE(runtime->ads._rewarded->HasReward());
    // The interstitial's interval restarted when the rewarded ad paid and closed.
    EXPECT_NEAR(AdsManager::GetTimeUntilNextInterstitial(), 30, 0.2);
    // Two more seconds show that neither the close nor the reload pays a second time.
    run(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(AdsManager::IsRewardedReady());  // loaded again after the close
}

TEST_F(ShownTest, ARewardedAdClosedEarlyPaysNothingAndKeepsTheRewardForTheNextShow) {
    int rewards = 0;
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++rewards; }));
    run(3);
    close_when_shown();
    EXPECT_EQ(rewards, 0);
    // The callback is still held, so a later completed show can pay it.
    EXPECT_TRUE(runtime->ads._rewarded->HasReward());
    EXPECT_EQ(engine.time().time_scale(), 1);

    // Shown again before the next load answered: nothing shows, the reward stays, a load starts.
    EXPECT_FALSE(runtime->ads._rewarded->Show());
    EXPECT_EQ(count("Rewarded ad is not loaded yet"), 1u);
    EXPECT_TRUE(runtime->ads._rewarded->HasReward());
    run(1.1);
    EXPECT_TRUE(AdsManager::IsRewardedReady());
}

TEST_F(ShownTest, ADisplayFailureStillClosesTheShowForTheGame) {
    count_shows(AdsManager::OnBeforeRewarded(), AdsManager::OnAfterRewarded());
    ASSERT_TRUE(AdsManager::ShowRewarded([] {}));
    step();
    // A second show while one is on screen fails to display.
    mediation().show(bi::FullscreenKind::rewarded, "rv-unit");
    step();
    // The failed display raises the after event although the first ad is still on screen, so a
    // game waiting for that event is not left hanging.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(mediation().showing());
}

// The ids have to be in place before start_package, so the constructor sets them.
class HeaderBiddingTest : public ServicesTest {
protected:
    HeaderBiddingTest() {
        ads().AOS_HB_AppID = "hb-app";
        ads().AOS_HB_RV_SlotID = "rv-slot";
        ads().AOS_IS_AdUnitID = "";
    }
    bi::LocalHeaderBidding& bidding() {
        return static_cast<bi::LocalHeaderBidding&>(*external->headerBidding);
    }
};

TEST_F(HeaderBiddingTest, ThePreBidAnswerGoesWithTheLoadWhetherItWonOrNot) {
    EXPECT_TRUE(ads().HasHeaderBiddingKey(Orvella::AdType::Rewarded));
    EXPECT_FALSE(ads().HasHeaderBiddingKey(Orvella::AdType::Interstitial));
    // All is not a summary of the types: it has no key although Rewarded has one.
    EXPECT_FALSE(ads().HasHeaderBiddingKey(Orvella::AdType::All));
    // Makes the pre-bid fail. The load must still go out, once, carrying the error where a bid
    // would have gone.
    bidding().fails = true;
    start_package();
    EXPECT_EQ(bidding().appId, "hb-app");
    EXPECT_TRUE(bidding().useGeolocation);
    ASSERT_EQ(bidding().requests, std::vector<std::string>{"rv-slot 320x480"});
    EXPECT_EQ(
        mediation().local_extra(bi::FullscreenKind::rewarded, "rv-unit", "header_bidding_error"),
        "error:no-bid:rv-slot");
    EXPECT_EQ(mediation().load_requests(), 1u);
}

}  // namespace
}  // namespace services::test
