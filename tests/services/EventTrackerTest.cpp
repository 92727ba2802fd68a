// Level, custom and ad-impression events: their formats, the queue kept until the analytics
// service is ready (replayed in call order, impressions dropped), the attribution milestones,
// the failed check, the JSON lines a developer reads, and the readiness arriving on the
// service's thread while the main thread keeps calling.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "platform/external/LocalAdMediation.h"
#include "platform/external/LocalAnalytics.h"
#include "platform/external/LocalAttribution.h"
#include "services/EventTracker.h"
#include "services/Vantrel.h"
#include "services/VantrelRuntime.h"
#include "tests/services/ServicesFixture.h"

namespace {

using bi::ServiceEvent;
using Orvella::EventTracker;
using services::test::frame;

// An engine with the stand-ins and the package, its first scene loaded (the start-up hooks ran).
struct Package {
    // Settings go in before the scene is loaded, since loading runs the start-up hooks. The scene
    // itself is a dummy: its loader returns an int and its set-up callback just answers true, so
    // load_now(0) succeeds with nothing to read from disk.
    explicit Package(std::filesystem::path data_folder = {})
        : engine({.data_folder = std::move(data_folder), .echo_log = false}) {
        bi::install_ui(engine);
        bi::install_audio(engine);
        external = &bi::install_external(engine, services::test::test_ads(), 7);
        runtime = &Orvella::install_services(engine);
        runtime->use_settings(services::test::test_settings());
        engine.scenes().add(
            0, "empty", [](std::string&) { return std::make_shared<int>(0); },
            [](bi::Engine&, const std::shared_ptr<void>&, std::string&) { return true; });
        EXPECT_TRUE(engine.scenes().load_now(0));
    }
    // A check answers on a thread of its own. This body runs before the members are destroyed, so
    // the engine is still alive while the last answer is awaited.
    ~Package() { analytics().wait_for_checks(); }

    bi::LocalAnalytics& analytics() { return *external->local_analytics(); }
    // The downcast is unchecked: it holds as long as install_external puts the local attribution
    // in this slot.
    bi::LocalAttribution& attribution() {
        return static_cast<bi::LocalAttribution&>(*external->attribution);
    }
    // The package's start-up has finished; the analytics check is under way.
    void start() {
        // Steps at most 120 frames and stops at the first one that finds the package initialized.
        // A start-up that never finishes therefore fails the expectation instead of hanging the
        // test.
        Orvella::Vantrel::Initialize();
        for (int i = 0; i < 120 && !Orvella::Vantrel::isInitialized(); ++i) engine.step(frame);
        EXPECT_TRUE(Orvella::Vantrel::isInitialized());
    }
    // ... and the check has answered.
    void make_ready() {
        // The order matters: no check runs before the package has started, so waiting first would
        // return at once and leave analytics unready.
        start();
        analytics().wait_for_checks();
    }
    std::vector<std::string> analytics_names() {
        std::vector<std::string> names;
        for (const ServiceEvent& e : analytics().events()) names.push_back(e.name);
        return names;
    }
    // Leaves out the ad_revenue entries, so that a paid impression does not disturb the
    // comparisons of milestones.
    std::vector<std::string> attribution_names() {
        std::vector<std::string> names;
        for (const ServiceEvent& e : attribution().events())
            if (e.name != "ad_revenue") names.push_back(e.name);
        return names;
    }
    static bi::AdInfo impression(double revenue) {
        return {.adUnitId = "is-unit",
                .networkName = "LocalNetwork",
                .placement = "",
                .revenue = revenue,
                .adFormat = "INTER"};
    }

    // Both pointers below refer to what was installed into this engine, and are good for as long
    // as it lives.
    bi::Engine engine;
    bi::ExternalServices* external = nullptr;
    Orvella::VantrelRuntime* runtime = nullptr;
};

// Package is a base rather than a member, so each test gets its own engine and calls the helpers
// above unqualified.
class EventTrackerTest : public ::testing::Test, public Package {
protected:
    explicit EventTrackerTest(std::filesystem::path data_folder = {})
        : Package(std::move(data_folder)) {}
};

TEST(EventTrackerStageValue, HasAtLeastThreeDigits) {
    // The width counts digits, not characters: -7 becomes "-007", where a plain %03d would give
    // "-07". 1234 shows that longer numbers are not cut.
    const std::pair<int, std::string> cases[] = {{7, "Level 007"},
                                                 {1234, "Level 1234"},
                                                 {0, "Level 000"},
                                                 {42, "Level 042"},
                                                 {-7, "Level -007"}};
    for (const auto& [stage, value] : cases)
        EXPECT_EQ(EventTracker::StageValue(stage, "Level"), value) << stage;
}

// Events are compared as whole values, so names, parameter order and value types all have to
// match.
TEST_F(EventTrackerTest, WhenReadyEventsGoStraightThroughInTheirFormats) {
    make_ready();
    EventTracker::TryStage(7, "Level");
    EventTracker::ClearStage(1234, "Level");
    // zeta is given before alpha to show that parameters keep the caller's order and are not
    // sorted by name.
    EventTracker::LogCustomEvent("shop", EventTracker::Parameters{{"zeta", "1"}, {"alpha", "2"}});
    EventTracker::LogCustomEvent("opened");
    // Raises the mediation's own event, so the tracker's subscription is tested too. The first
    // argument differs from the ad unit in the info, and the expected ad_unit_name "is-unit" shows
    // that the info's one is used.
    external->mediation->interstitial.revenuePaid.raise("ignored",
                                                        impression(0.25));  // as a shown ad pays

    const std::vector<ServiceEvent> expected = {
        {"app_open", {}},
        {"Try", {{"Level", "Level 007"}}},
        {"Clear", {{"Level", "Level 1234"}}},
        {"shop", {{"zeta", "1"}, {"alpha", "2"}}},
        {"opened", {}},
        {"ad_impression",
         {{"ad_platform", std::string(EventTracker::AD_PLATFORM)},
          {"ad_source", "LocalNetwork"},
          {"ad_unit_name", "is-unit"},
          {"ad_format", "INTER"},
          {"value", 0.25},
          {"currency", "USD"}}},
    };
    EXPECT_EQ(analytics().events(), expected);
    EXPECT_TRUE(attribution_names().empty()) << "stage 1234 is no milestone";
}

// 9 and 11 check the neighbours of a milestone, and 40 that the series of tens ends at 30.
TEST_F(EventTrackerTest, MilestonesGoToAttributionOnlyForStagesTenTwentyAndThirty) {
    make_ready();
    for (int stage : {9, 10, 11, 20, 30, 40}) EventTracker::ClearStage(stage, "Level");
    EXPECT_EQ(attribution_names(), (std::vector<std::string>{"Stage_10", "Stage_20", "Stage_30"}));
    // One app_open plus one Clear for each of the six stages: a milestone goes to attribution in
    // addition to analytics, not in place of it.
    EXPECT_EQ(analytics_names().size(), 1u + 6u);
}

TEST_F(EventTrackerTest, CallsBeforeReadinessAreReplayedInOrderAndImpressionsAreDropped) {
    // Both a try and a clear of stage 10 are made, yet a single Stage_10 is expected below: trying
    // a milestone stage does not count, clearing it does.
    EventTracker::TryStage(10, "Level");
    EventTracker::TrackAdRevenue("", impression(1));
    EventTracker::ClearStage(10, "Level");
    EventTracker::LogCustomEvent("early");
    EXPECT_TRUE(analytics().events().empty());
    EXPECT_EQ(attribution_names(), std::vector<std::string>{"Stage_10"})
        << "the milestone goes out at once";

    make_ready();
    // Four names from three queued calls and the app_open that precedes them. The impression made
    // between Try and Clear leaves no gap and no late entry.
    EXPECT_EQ(analytics_names(), (std::vector<std::string>{"app_open", "Try", "Clear", "early"}));
    EXPECT_EQ(attribution_names(), (std::vector<std::string>{"Stage_10", "Stage_10"}))
        << "and again when the queued clear is replayed";

    // The same impression as before now goes through, so it was dropped for its timing and not for
    // its content.
    EventTracker::TrackAdRevenue("", impression(1));
    EXPECT_EQ(analytics_names().back(), "ad_impression");
}

TEST_F(EventTrackerTest, WaitsForThePackageStartUpAndStartsOnce) {
    analytics().wait_for_checks();
    EXPECT_TRUE(analytics().events().empty()) << "no check before the package has started";
    // The handler count is taken after the start-up hooks have run, so it already includes the
    // tracker's own subscription, and a second Initialize must leave it unchanged.
    const size_t waiting = Orvella::Vantrel::OnVantrelInitialized().size();
    EventTracker::Initialize();  // still waiting: joins the start-up event once, not twice
    EXPECT_EQ(Orvella::Vantrel::OnVantrelInitialized().size(), waiting);
    make_ready();
    EXPECT_EQ(analytics_names(), std::vector<std::string>{"app_open"});

    EventTracker::Initialize();
    EXPECT_TRUE(engine.log().contains("[VANTREL][WARN] Analytics is already initialized!"));
    // A second check would answer on its own thread, so its app_open could arrive late. Waiting
    // here makes sure that such a duplicate would be seen by the comparison below.
    analytics().wait_for_checks();
    EXPECT_EQ(analytics_names(), std::vector<std::string>{"app_open"});
}

TEST_F(EventTrackerTest, AFailedCheckKeepsAnalyticsOffForTheRun) {
    // Has to be set before make_ready, which gets the check under way.
    analytics().set_dependency_result(bi::DependencyStatus::UnavailableMissing);
    // Stage 1 is called before the failed check and stage 2 after it, so the empty event list
    // covers both the queued calls and the later ones.
    EventTracker::TryStage(1, "Level");
    make_ready();
    EventTracker::TryStage(2, "Level");
    EventTracker::ClearStage(20, "Level");
    EXPECT_TRUE(analytics().events().empty());
    // Attribution does not depend on the analytics check, so the milestone is still sent.
    EXPECT_EQ(attribution_names(), std::vector<std::string>{"Stage_20"});
    EXPECT_TRUE(engine.log().contains(
        "[VANTREL][ERROR] Could not resolve all analytics dependencies: UnavailableMissing"));
}

class EventTrackerFileTest : public EventTrackerTest {
protected:
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal clears what an earlier run left there. It is static because it supplies a base
    // constructor's argument, before any part of this object exists.
    static std::filesystem::path fresh_folder() {
        auto folder =
            std::filesystem::temp_directory_path() / ("blendin-events-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        return folder;
    }
    EventTrackerFileTest() : EventTrackerTest(fresh_folder()) {}
    ~EventTrackerFileTest() override { std::filesystem::remove_all(folder_); }

    // ordered_json keeps the keys as written in the file, which the key order check needs. A
    // malformed line makes parse throw and fails the test, and a file that cannot be opened gives
    // an empty list.
    std::vector<nlohmann::ordered_json> lines(const char* file_name) {
        std::vector<nlohmann::ordered_json> parsed;
        std::ifstream in(folder_ / file_name);
        for (std::string line; std::getline(in, line);)
            parsed.push_back(nlohmann::ordered_json::parse(line));
        return parsed;
    }

    // Initialized after the bases, so the engine it asks already exists.
    const std::filesystem::path folder_ = engine.app().data_folder();
};

TEST_F(EventTrackerFileTest, EveryEventIsOneReadableJsonLineInTheDataFolder) {
    make_ready();
    EventTracker::ClearStage(10, "Level");
    EventTracker::TrackAdRevenue("", impression(0.5));

    const auto analytics_lines = lines(bi::LocalAnalytics::file_name);
    // Index 0 is app_open, 1 the Clear and 2 the impression.
    ASSERT_EQ(analytics_lines.size(), 3u);
    EXPECT_EQ(analytics_lines[1]["event"], "Clear");
    EXPECT_EQ(analytics_lines[1]["parameters"], nlohmann::ordered_json({{"Level", "Level 010"}}));
    EXPECT_TRUE(analytics_lines[1]["at"].is_string());
    std::vector<std::string> keys;
    for (const auto& [key, value] : analytics_lines[2]["parameters"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                              "ad_format", "value", "currency"}));
    // Compared as a number: an amount written as the string "0.5" would not be equal.
    EXPECT_EQ(analytics_lines[2]["parameters"]["value"], 0.5);

    const auto attribution_lines = lines(bi::LocalAttribution::file_name);
    // One line although an impression was tracked as well: calling TrackAdRevenue directly adds
    // nothing to the attribution file.
    ASSERT_EQ(attribution_lines.size(), 1u);
    EXPECT_EQ(attribution_lines[0]["event"], "Stage_10");
}

// The readiness replays the queue on the service's thread while the main thread goes on
// calling: every call is sent exactly once, in call order (run under ThreadSanitizer too).
TEST(EventTrackerReplay, CallsDuringTheReplayAreNeitherLostNorSentTwice) {
    // The first 1000 calls give the replay a queue long enough to overlap with the main thread's
    // calls, and the last 1000 go on after it has begun.
    constexpr int before = 1000, after_replay_began = 1000;
    // How far the two threads overlap differs from run to run, so the race is tried eight times,
    // each with a fresh package.
    for (int round = 0; round < 8; ++round) {
        Package package;
        int calls = 0;
        // The call's number alone decides what is sent, so the loop at the end can work out each
        // expected event again: 0 and 1 are tries, 2 is a tick, 3 and 4 are tries, 5 is a tick. A
        // try also carries its number as the stage, which tells it from its neighbours.
        auto call = [&] {
            if (calls % 3 == 2)
                EventTracker::LogCustomEvent("tick");
            else
                EventTracker::TryStage(calls, "Level");
            ++calls;
        };
        while (calls < before) call();
        package.start();  // the check answers on its own thread from here
        // Go on calling until the replay has begun (its app-open event is out), and then some.
        while (package.analytics().events().empty()) call();
        for (int i = 0; i < after_replay_began; ++i) call();
        package.analytics().wait_for_checks();

        const auto events = package.analytics().events();
        // The 1 is the app_open. A lost call makes the list shorter and a repeated one longer. A
        // swap keeps the size and is caught by the loop below.
        ASSERT_EQ(events.size(), size_t(1 + calls)) << "round " << round;
        EXPECT_EQ(events[0].name, "app_open");
        for (int i = 0; i < calls; ++i) {
            // Call i sits at index i + 1, behind the app_open.
            const ServiceEvent& e = events[1 + size_t(i)];
            if (i % 3 == 2) {
                ASSERT_EQ(e.name, "tick") << "call " << i;
            } else {
                ASSERT_EQ(e.name, "Try") << "call " << i;
                ASSERT_EQ(e.parameters.at(0).value,
                          bi::ServiceParameter::Value(EventTracker::StageValue(i, "Level")))
                    << "call " << i;
            }
        }
    }
}

}  // namespace
