// The services package as the game sees it without any ad: the logger's levels and prefixes,
// and the ads facade answering "not created" (false, an Info line naming the configured ad
// unit) whatever is asked, also with no package running.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "services/AdsManager.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"

namespace {

using Orvella::AdsManager;
using Orvella::LogLevel;
using Orvella::VantrelLogger;

// The members are initialized in the order they are declared, and each needs the ones above it:
// the runtime is installed into the engine, and the settings are taken from the runtime.
// Reordering them would use an object before it exists.
class LoggerTest : public ::testing::Test {
protected:
    bi::Engine engine{{.echo_log = false}};
    Orvella::VantrelRuntime& runtime = Orvella::install_services(engine);
    // Refers to the runtime's own settings rather than a copy, so a level or ad unit changed in a
    // test applies to the next call.
    Orvella::VantrelSettings& settings = [this]() -> Orvella::VantrelSettings& {
        runtime.use_settings({});
        engine.log().clear();  // the start-up's own line (the skip offset)
        return *runtime.settings();
    }();

    std::vector<bi::LogLine> lines() { return engine.log().lines(); }
    // Goes from the most to the least severe, so at each level the expected lines are the first
    // few of these four.
    void write_all_four() {
        VantrelLogger::Error("e");
        VantrelLogger::Warn("w");
        VantrelLogger::Info("i");
        VantrelLogger::Debug("d");
    }
};

// Each level writes its own kind and the more severe ones: Warning gives e and w, but not i and d.
TEST_F(LoggerTest, TheLogLevelDecidesWhichKindsAreWrittenWithTheirPrefixes) {
    struct Case {
        LogLevel level;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {LogLevel::None, {}},
        {LogLevel::Error, {"[VANTREL][ERROR] e"}},
        {LogLevel::Warning, {"[VANTREL][ERROR] e", "[VANTREL][WARN] w"}},
        {LogLevel::Info, {"[VANTREL][ERROR] e", "[VANTREL][WARN] w", "[VANTREL][INFO] i"}},
        {LogLevel::Debug,
         {"[VANTREL][ERROR] e", "[VANTREL][WARN] w", "[VANTREL][INFO] i", "[VANTREL][DEBUG] d"}},
    };
    for (const Case& c : cases) {
        // Without this the lines of the earlier cases would be counted again.
        engine.log().clear();
        settings.SetLogLevel(c.level);
        write_all_four();
        std::vector<std::string> texts;
        for (const bi::LogLine& line : lines()) texts.push_back(line.text);
        EXPECT_EQ(texts, c.written) << "level " << int(c.level);
    }
}

TEST_F(LoggerTest, ErrorsAndWarningsKeepTheirEngineLevelsAndTheDefaultIsWarning) {
    EXPECT_EQ(settings.GetLogLevel(), LogLevel::Warning);
    settings.SetLogLevel(LogLevel::Debug);
    write_all_four();
    const auto written = lines();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].level, bi::LogLevel::error);
    EXPECT_EQ(written[1].level, bi::LogLevel::warning);
    EXPECT_EQ(written[2].level, bi::LogLevel::info);
    // Debug has no engine level of its own here: it arrives as info, and the prefix alone tells
    // the two apart.
    EXPECT_EQ(written[3].level, bi::LogLevel::info);
}

TEST_F(LoggerTest, WithoutAnyAdEveryCallAnswersFalseAndNamesTheAdUnit) {
    // The lines checked below are Info lines, which the default Warning level would hide.
    settings.SetLogLevel(LogLevel::Info);
    settings.adSettings.AOS_IS_AdUnitID = "is-unit";
    settings.adSettings.AOS_RV_AdUnitID = "rv-unit";
    int rewards = 0;
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_FALSE(AdsManager::IsRewardedReady());
    EXPECT_FALSE(AdsManager::ShowRewarded([&] { ++rewards; }));
    EXPECT_FALSE(AdsManager::ShowAudioLogo());
    // A refused show must not pay, so the callback has not run.
    EXPECT_EQ(rewards, 0);
    const auto written = lines();
    // One line for each of the four calls, in call order. The first three are compared in full, so
    // their wording and punctuation are part of what is tested.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].text,
              "[VANTREL][INFO] ShowInterstitial is called but interstitial ad is not created or "
              "has been destroyed - "
              "AD UNIT ID: is-unit");
    EXPECT_EQ(written[1].text,
              "[VANTREL][INFO] IsRewardedReady is called but rewarded ad is not created or has "
              "been destroyed - AD "
              "UNIT ID: rv-unit");
    EXPECT_EQ(written[2].text,
              "[VANTREL][INFO] ShowRewarded is called but rewarded ad is not created or has been "
              "destroyed! - AD "
              "UNIT ID: rv-unit");
    EXPECT_NE(written[3].text.find("audio logo ad is not created"), std::string::npos);
}

// The level silences the line but does not change the answer, which is still false.
TEST_F(LoggerTest, AtTheDefaultLevelTheNotCreatedLinesStayQuiet) {
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_TRUE(lines().empty());
}

TEST_F(LoggerTest, ShowBannerBeforeTheBannerExistsAsksForItOnCreation) {
    // Starts from false, so the true below can come from nothing but the ShowBanner call, which
    // leaves its wish in the settings for the banner created later.
    settings.adSettings.showBannerOnLoad = false;
    settings.SetLogLevel(LogLevel::Info);
    AdsManager::ShowBanner();
    EXPECT_TRUE(settings.adSettings.showBannerOnLoad);
    EXPECT_TRUE(engine.log().contains(
        "ShowBanner is called but banner ad is not created or has been destroyed"));
}

// The inner block ends the engine's life. The instance is then null, and the calls after it have
// to cope: the ad queries answer false, while ShowBanner and the logger simply return.
TEST(ServicesWithoutEngine, TheFacadeAnswersFalseOnceItsEngineIsGone) {
    {
        bi::Engine engine{{.echo_log = false}};
        Orvella::install_services(engine).use_settings({});
        EXPECT_NE(Orvella::VantrelSettings::Instance(), nullptr);
    }
    EXPECT_EQ(Orvella::VantrelSettings::Instance(), nullptr);
    EXPECT_FALSE(AdsManager::IsRewardedReady());
    EXPECT_FALSE(AdsManager::ShowRewarded([] {}));
    AdsManager::ShowBanner();
    VantrelLogger::Error("nobody hears this");
}

// The second install has to return the same runtime and leave its settings alone. Debug is chosen
// because it differs from the default Warning, so a reset would show.
TEST(ServicesInstall, InstallingTwiceKeepsOneRuntime) {
    bi::Engine engine{{.echo_log = false}};
    Orvella::VantrelRuntime& first = Orvella::install_services(engine);
    first.use_settings({});
    first.settings()->SetLogLevel(LogLevel::Debug);
    EXPECT_EQ(&Orvella::install_services(engine), &first);
    EXPECT_EQ(Orvella::VantrelSettings::Instance()->GetLogLevel(), LogLevel::Debug);
}

}  // namespace
