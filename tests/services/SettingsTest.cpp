// Loading the package's settings: the shipped file, a file with a fault (one line naming the
// file, the place and the reason; no settings), the search when the resource is missing, and
// the secrets' forms, with the environment winning and a bad value named but never shown.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "services/VantrelSettings.h"

namespace {

using Orvella::VantrelSettings;

// Exercises the three ways into VantrelSettings: load with a content folder, parse with text and a
// file name, and apply_secret_overrides on settings already filled in. The checks look at both the
// result and the lines written to a quiet log made for that call, so a refusal has to give no
// settings and also say why. The shipped file is looked for under $BLENDIN_CONTENT, or under
// "content" relative to the working directory when the variable is unset.
std::filesystem::path shipped_content() {
    const char* env = std::getenv("BLENDIN_CONTENT");
    return env ? env : "content";
}

TEST(Settings, TheShippedFileLoadsWithPlaceholdersThatFitTheirForms) {
    bi::Log log(false);
    const auto settings = VantrelSettings::load(shipped_content(), log);
    // An ASSERT, because the checks below dereference the optional.
    ASSERT_TRUE(settings.has_value()) << log.first(bi::LogLevel::error);
    EXPECT_EQ(log.count(bi::LogLevel::error), 0u) << log.first(bi::LogLevel::error);
    EXPECT_EQ(settings->mediationSdkKey.size(), 86u);
    EXPECT_FALSE(settings->attributionSecret.empty());
    EXPECT_FALSE(settings->adSettings.AOS_RV_AdUnitID.empty());
    const auto& logo = settings->adSettings.audioLogoPosition;
    EXPECT_FALSE(logo.useScreenPositioning);
    EXPECT_EQ(logo.audioLogoAnchor, bi::LogoAnchor::top_right);
    EXPECT_EQ(logo.audioLogoOffset.y, 85);
}

TEST(Settings, AFaultyFileIsRefusedWithOneLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    // Each expected line is file, JSON path and reason. Malformed text has no path to name, which
    // leaves the empty middle part in the last case.
    const Case cases[] = {
        {R"({"type": "VantrelSettings", "logLevel": "Loud"})",
         "f.json: /logLevel: expected one of None"},
        {R"({"type": "VantrelSettings", "interstitialInterval": "30"})",
         "f.json: /interstitialInterval: expected a number"},
        {R"({"type": "VantrelSettings", "adInitializationOrder": 85})",
         "f.json: /adInitializationOrder: expected"},
        {R"({"type": "VantrelSettings", "AOS_IS_AdUnit": "x"})",
         "f.json: /AOS_IS_AdUnit: unknown setting"},
        {R"({"type": "VantrelSettings", "audioLogoPosition": {"audioLogoAnchor": "corner"}})",
         "f.json: /audioLogoPosition/audioLogoAnchor: expected a screen anchor"},
        {R"({"type": "VantrelSettings", "audioLogoPosition": {"audioLogoOffset": [0]}})",
         "f.json: /audioLogoPosition/audioLogoOffset: expected [x, y]"},
        {R"({"type": "VantrelSettings", "audioLogoPosition": {"audioLogoSize": 0}})",
         "f.json: /audioLogoPosition/audioLogoSize: expected a whole number"},
        {R"({"type": "Other"})", "f.json: /type: expected \"VantrelSettings\""},
        {R"({"type": 5})", "f.json: /type: expected \"VantrelSettings\""},
        {R"({"type": )", "f.json: : malformed JSON"},
    };
    for (const Case& c : cases) {
        bi::Log log(false);
        EXPECT_FALSE(VantrelSettings::parse(c.text, "f.json", log).has_value()) << c.text;
        EXPECT_EQ(log.count(bi::LogLevel::error), 1u) << c.text;
        // rfind from position 0 can only match at the very start, so this is a "starts with" test
        // and the expected text may stop short of the full message.
        EXPECT_EQ(log.first(bi::LogLevel::error).rfind(c.line, 0), 0u)
            << log.first(bi::LogLevel::error);
    }
    // The order is stored as a number in the file: 161 maps to an enumerator, while 85 in the
    // table above is refused.
    bi::Log log(false);
    const auto order = VantrelSettings::parse(
        R"({"type": "VantrelSettings", "adInitializationOrder": 161})", "f", log);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->adSettings.adInitializationOrder,
              Orvella::AdInitializationOrder::Inter_Reward_Banner);
}

TEST(Settings, WithoutTheResourceEveryFileOfTheTypeIsSearchedAndOnlyOneWillDo) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    const auto root =
        std::filesystem::temp_directory_path() / ("blendin-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "elsewhere");
    const auto write = [&](const std::filesystem::path& file) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before load reads it.
        std::ofstream(root / file) << R"({"type": "VantrelSettings", "gameId": "found"})";
    };
    {
        bi::Log log(false);
        EXPECT_FALSE(VantrelSettings::load(root, log));
        EXPECT_TRUE(log.contains("NOT found, search all"));
        EXPECT_EQ(
            log.first(bi::LogLevel::error),
            "Found 0 or multiple VantrelSettingss in Resources folder. There should only be one.");
    }
    write("elsewhere/mine.json");
    {
        bi::Log log(false);
        const auto settings = VantrelSettings::load(root, log);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->gameId, "found");
    }
    // The copy has the same content as the first file and is still one too many: files are
    // counted, not differing settings.
    write("elsewhere/copy.json");
    {
        bi::Log log(false);
        EXPECT_FALSE(VantrelSettings::load(root, log));
    }
    std::filesystem::remove_all(root);
}

TEST(Settings, SecretsComeFromTheEnvironmentFirstAndABadOneIsNamedNotShown) {
    VantrelSettings settings;
    settings.mediationSdkKey = std::string(86, 'A');
    settings.attributionApiKey = "localhost_00000000";
    settings.attributionSecret = std::string(32, '0');
    ::setenv("BLENDIN_ATTRIBUTION_API_KEY", "studioapp_1234abcd", 1);
    ::setenv("BLENDIN_ATTRIBUTION_SECRET", "0123456789ABCDEF0123456789abcdef", 1);
    bi::Log log(false);
    // The variables are removed straight after this call, before any check, so a failing ASSERT
    // cannot leave them set for later tests.
    settings.apply_secret_overrides(log);
    ::unsetenv("BLENDIN_ATTRIBUTION_API_KEY");
    ::unsetenv("BLENDIN_ATTRIBUTION_SECRET");
    EXPECT_EQ(settings.mediationSdkKey, std::string(86, 'A'));
    EXPECT_EQ(settings.attributionApiKey, "studioapp_1234abcd");
    // The variable's value has 32 characters like the one in the settings, but some are
    // upper-case. It is refused, and the field ends up empty instead of falling back to the
    // settings' own value.
    EXPECT_EQ(settings.attributionSecret, "");
    // The accepted API key writes nothing, so the refused secret accounts for the only line.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string line = log.lines()[0].text;
    EXPECT_NE(line.find("the attribution secret from $BLENDIN_ATTRIBUTION_SECRET"),
              std::string::npos)
        << line;
    EXPECT_EQ(line.find("0123456789"), std::string::npos) << line;

    struct Form {
        // A pointer to member lets one loop body set and read whichever field the case names.
        std::string VantrelSettings::*field;
        std::string value;
        bool fits;
    };
    // The pairs sit on either side of each limit: 85 characters fail while 43 + 43 = 86 pass, "+"
    // fails where "-" and "_" pass, eight letters before the underscore fail where nine pass, and
    // "g" fails as a hexadecimal digit.
    const Form forms[] = {
        {&VantrelSettings::mediationSdkKey, std::string(85, 'a'), false},
        {&VantrelSettings::mediationSdkKey, std::string(43, '-') + std::string(43, '_'), true},
        {&VantrelSettings::mediationSdkKey, std::string(85, 'a') + "+", false},
        {&VantrelSettings::attributionApiKey, "abcdefghi_0123abcd", true},
        {&VantrelSettings::attributionApiKey, "abcdefgh_0123abcd", false},
        {&VantrelSettings::attributionApiKey, "Abcdefghi_0123abcd", false},
        {&VantrelSettings::attributionApiKey, "abcdefghi_0123abcg", false},
        {&VantrelSettings::attributionSecret, std::string(31, 'f'), false},
    };
    for (const Form& f : forms) {
        VantrelSettings s;
        s.*f.field = f.value;
        bi::Log quiet(false);
        s.apply_secret_overrides(quiet);
        // A fitting value must come through unchanged and without an error; any other must be
        // changed and cost exactly one error. The two fields left at their defaults add none.
        EXPECT_EQ(s.*f.field == f.value, f.fits) << f.value;
        EXPECT_EQ(quiet.count(bi::LogLevel::error), f.fits ? 0u : 1u) << f.value;
    }
}

}  // namespace
