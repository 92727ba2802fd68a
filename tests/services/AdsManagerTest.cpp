// The ads manager's creation sequence and facade: the orders decoded from the settings, the
// pause after each creation, a request before the mediation service is ready, a second request,
// disabling kinds before and after the sequence reached them, and the calls without an ad.

#include "services/Interstitial.h"
#include "services/Rewarded.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using Orvella::AdInitializationOrder;
using Orvella::AdsManager;
using Orvella::AdType;

// Runs the whole start-up once for each order, on an engine of its own, and compares the creation
// lines in the log. Comparing whole lists also catches a kind that is missing, extra or created
// twice.
TEST_F(ServicesTest, EachCreationOrderCreatesTheKindsInItsOrder) {
    struct Case {
        AdInitializationOrder order;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {AdInitializationOrder::Inter_Reward_Banner,
         {"First Ad type: CreateInterstitial", "Second Ad Type: CreateRewarded",
          "Third Ad Type: CreateBanner"}},
        {AdInitializationOrder::Inter_Banner_Reward,
         {"First Ad type: CreateInterstitial", "Second Ad Type: CreateBanner",
          "Third Ad Type: CreateRewarded"}},
        {AdInitializationOrder::Reward_Inter_Banner,
         {"First Ad type: CreateRewarded", "Second Ad Type: CreateInterstitial",
          "Third Ad Type: CreateBanner"}},
        {AdInitializationOrder::Reward_Banner_Inter,
         {"First Ad type: CreateRewarded", "Second Ad Type: CreateBanner",
          "Third Ad Type: CreateInterstitial"}},
        {AdInitializationOrder::Banner_Inter_Reward,
         {"First Ad type: CreateBanner", "Second Ad Type: CreateInterstitial",
          "Third Ad Type: CreateRewarded"}},
        {AdInitializationOrder::Banner_Reward_Inter,
         {"First Ad type: CreateBanner", "Second Ad Type: CreateRewarded",
          "Third Ad Type: CreateInterstitial"}},
    };
    for (const Case& c : cases) {
        bi::Engine fresh{{.echo_log = false}};
        bi::install_external(fresh);
        // The static calls that follow take no engine; they work on the package installed last,
        // which is why the fixture's own is installed again after the loop.
        auto& package = Orvella::install_services(fresh);
        auto settings = test_settings();
        settings.adSettings.adInitializationOrder = c.order;
        // A kind with an empty unit is skipped, and the order can only be seen in full if the
        // banner is created too.
        settings.adSettings.AOS_BN_AdUnitID = "bn-unit";
        package.use_settings(settings);
        Orvella::Vantrel::Initialize();
        // Creations stand 2 seconds apart, so the third comes about 4 seconds after the first,
        // well within these 7.
        fresh.run_for(7, frame);
        std::vector<std::string> created;
        // The first line is logged with "type" and the other two with "Type", so both spellings
        // are looked for. The search for the closing "] " starts at index 9 to pass over an
        // earlier one in the line's prefix, and + 2 drops those two characters.
        for (const auto& line : fresh.log().lines())
            if (line.text.find(" Ad type: ") != std::string::npos ||
                line.text.find(" Ad Type: ") != std::string::npos)
                created.push_back(line.text.substr(line.text.find("] ", 9) + 2));
        EXPECT_EQ(created, c.lines) << int(c.order);
    }
    Orvella::install_services(engine);  // the fixture's package again, for its teardown
}

// Counted from the start, the checks fall at 0, 1.9, 2.1 and 4.1 seconds. The wait after the
// rewarded ad counts as well, so the announcement is still due at 2.1 and has come by 4.1.
TEST_F(ServicesTest, EveryCreationPausesTheDelayAndTheEndIsAnnouncedOnce) {
    ads().adInitializationOrder = AdInitializationOrder::Inter_Reward_Banner;
    int initialized = 0;
    AdsManager::OnInitialized().add(this, 1, [&] { ++initialized; });
    start_package();
    EXPECT_EQ(mediation().load_requests(), 1u);  // the interstitial, at once
    run(1.9);
    EXPECT_EQ(mediation().load_requests(), 1u);
    run(0.2);
    EXPECT_EQ(mediation().load_requests(), 2u);  // the rewarded ad, 2 s later
    EXPECT_EQ(initialized, 0);
    run(2);
    EXPECT_EQ(initialized, 1);
    // The event has let go of its listeners, so a later announcement could not reach this one.
    EXPECT_TRUE(AdsManager::OnInitialized().empty());
    EXPECT_TRUE(AdsManager::IsInterstitialReady());
    EXPECT_TRUE(AdsManager::IsRewardedReady());
}

TEST_F(ServicesTest, AnEmptyUnitSkipsItsKindWithoutAWait) {
    ads().adInitializationOrder = AdInitializationOrder::Inter_Reward_Banner;
    ads().AOS_IS_AdUnitID = "";
    start_package();
    EXPECT_EQ(count("Skipping intersitial initialization"), 1u);
    EXPECT_EQ(count("Second Ad Type: CreateRewarded"), 1u);
    // This one request is the rewarded ad's, made with no time run since the start: a skipped kind
    // keeps its place in the order but not its pause.
    EXPECT_EQ(mediation().load_requests(), 1u);
}

TEST_F(ServicesTest, ARequestBeforeTheMediationServiceWaitsForPrepareAndASecondOneChangesNothing) {
    AdsManager::Initialize(AdType::Rewarded);
    EXPECT_EQ(count("AdsManager will be initialized after the mediation service"), 1u);
    // Longer than the pause between two creations, so a sequence that had started too early would
    // show up as a load request.
    run(3);
    EXPECT_EQ(mediation().load_requests(), 0u);
    start_package();  // PrepareManager resumes the request; the start-up's own Initialize(All) is
                      // refused
    EXPECT_EQ(count("AdsManager is already initializing or initialized!"), 1u);
    EXPECT_TRUE(AdsManager::IsAdTypeActive(AdType::Rewarded));
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Interstitial));
    run(5);
    // The interstitial was not part of the request, so the sequence skips it in the same way as a
    // kind with an empty unit, and its object is not made.
    EXPECT_EQ(count("Skipping intersitial initialization"), 1u);
    EXPECT_TRUE(AdsManager::IsRewardedReady());
    EXPECT_FALSE(runtime->ads._interstitial);
}

TEST_F(ServicesTest, PrepareWithoutARequestOnlyLogs) {
    // Without this the start-up would itself ask for the ads; now PrepareManager finds no waiting
    // request and creates nothing.
    ads().initializeOnLoad = false;
    start_package();
    EXPECT_EQ(count("Preparing Ads Manager"), 1u);
    run(5);
    EXPECT_EQ(mediation().load_requests(), 0u);
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::All) && runtime->ads._rewarded);
}

TEST_F(ServicesTest, DisablingAfterCreationDisposesAndBeforeItChangesNothing) {
    ads().adInitializationOrder = AdInitializationOrder::Reward_Inter_Banner;
    start_package();
    // The sequence has made the rewarded ad and waits before the interstitial.
    AdsManager::DisableAdType(AdType::Banner | AdType::Interstitial);
    // The call had no ad to dispose of, so the kind stays active and the sequence still creates it
    // during the next 5 seconds.
    EXPECT_TRUE(AdsManager::IsAdTypeActive(AdType::Interstitial));
    run(5);
    ASSERT_TRUE(AdsManager::IsInterstitialReady());

    // The same call as before, now with an interstitial to dispose of. The kinds are flags joined
    // in one mask, and the rewarded ad, which is not in it, keeps working.
    AdsManager::DisableAdType(AdType::Banner | AdType::Interstitial);
    EXPECT_EQ(count("Disposing Interstitial Ad"), 1u);
    EXPECT_FALSE(AdsManager::IsAdTypeActive(AdType::Interstitial));
    EXPECT_TRUE(AdsManager::IsAdTypeActive(AdType::Rewarded));
    EXPECT_FALSE(AdsManager::IsInterstitialReady());
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_EQ(count("ShowInterstitial is called but interstitial ad is not created or has been "
                    "destroyed - AD UNIT ID: is-unit"),
              1u);
    int rewards = 0;
    // True only says that the show was accepted. The run that follows gives the ad time to play to
    // its end, and the reward must come exactly once.
    EXPECT_TRUE(AdsManager::ShowRewarded([&] { ++rewards; }));
    run(11);
    EXPECT_EQ(rewards, 1);
}

TEST_F(ServicesTest, ARewardedShowNeedsACallbackAndTheIntervalStartsAtStartUp) {
    ads().interstitialInterval = 30;
    start_package();
    run(5);
    // No interstitial has been shown yet, so the interval counts from the start-up and not from a
    // first show: at 5 seconds on the clock, 25 of the 30 remain.
    EXPECT_NEAR(AdsManager::GetTimeUntilNextInterstitial(), 30 - now(), 0.02);
    EXPECT_FALSE(AdsManager::ShowRewarded(nullptr));
    EXPECT_EQ(count("Rewarding callback is not set properly!"), 1u);
    // A frame is run so that a show that had been started in spite of the refusal would be visible
    // to the check below.
    step();
    EXPECT_FALSE(mediation().showing());
}

}  // namespace
}  // namespace services::test
