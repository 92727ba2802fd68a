#pragma once
// The package's settings, one file of the application's resources
// (content/settings/VantrelSettings.json, "type": "VantrelSettings"), loaded on first use.
//
// The three per-application secrets (the mediation SDK key, the attribution API key and secret)
// come from that file, where the repository holds placeholders, or from the environment
// ($BLENDIN_MEDIATION_SDK_KEY, $BLENDIN_ATTRIBUTION_API_KEY, $BLENDIN_ATTRIBUTION_SECRET), which
// wins. Each is checked against its form when loaded: one that does not fit is left unset with
// one line naming the setting. Their values are never logged or shown.

#include <filesystem>
#include <optional>
#include <string>

#include "services/AdSettings.h"
#include "services/LogLevel.h"

namespace bi {
class Log;
}

namespace Orvella {

class VantrelSettings {
public:
    // The settings of the running package, loaded on first use; nullptr while none runs or
    // when no single settings file was found.
    static VantrelSettings* Instance();

    bool initializeOnLaunch = true;
    float initializationDelay = 2.0f;
    LogLevel logLevel = LogLevel::Warning;
    bool isTestMode = false;
    AdSettings adSettings;
    std::string gameId;
    std::string companyLogo;
    std::string gameSceneName;

    // Secrets: empty when unset or refused.
    std::string mediationSdkKey;
    std::string attributionApiKey;
    std::string attributionSecret;

    const AdSettings& GetAdSettings() const { return adSettings; }
    LogLevel GetLogLevel() const { return logLevel; }
    void SetLogLevel(LogLevel level) { logLevel = level; }

    static constexpr const char* resource_path = "settings/VantrelSettings.json";

    // Loads as on first use: the resource at `resource_path`, else ("NOT found, search all")
    // every settings file of this type under the content folder; exactly one is used. Problems
    // go to `log`.
    static std::optional<VantrelSettings> load(const std::filesystem::path& content_root,
                                               bi::Log& log);
    // One settings file's text; nullopt with one line in `log` naming the file, the place and
    // the reason.
    static std::optional<VantrelSettings> parse(const std::string& text, const std::string& file,
                                                bi::Log& log);
    // Takes the secrets from the environment where it has them, then checks each one's form.
    void apply_secret_overrides(bi::Log& log);
};

// The ad settings of the running package; nullptr while none runs.
AdSettings* ad_settings();

}  // namespace Orvella
