/*
 * Turns one JSON settings file into a VantrelSettings, or into nothing plus a logged reason.
 * Loading reads the file at its fixed path, or searches the content folder when that file can't be
 * opened, then parses the text and finally applies the secrets from the environment. Most members
 * go through a table that pairs a JSON key with a pointer to member; a few with special forms are
 * read by hand before the table is consulted. A single bad or unknown member refuses the whole
 * file, while a secret of the wrong form is merely cleared.
 */
#include "services/VantrelSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/VantrelRuntime.h"

namespace Orvella {

namespace {

// Must equal the "type" member of the file; it is also the name used in the log lines.
constexpr const char* type_name = "VantrelSettings";

// Whether a file's top is this type's settings; a "type" that is not a string is another file.
bool of_settings_type(const nlohmann::json& json) {
    // The order of the tests matters: get<std::string>() throws on a value that is not a string,
    // so {"type": 3} has to be ruled out by is_string() first.
    const auto type = json.is_object() ? json.find("type") : json.end();
    return json.is_object() && type != json.end() && type->is_string() &&
           type->get<std::string>() == type_name;
}

// nullopt means the file could not be opened. An empty file gives an empty string instead, which
// the parser later reports as malformed JSON rather than as a missing file.
std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How a field of the file lands in the settings.
using Target = std::variant<bool VantrelSettings::*, float VantrelSettings::*,
                            std::string VantrelSettings::*, bool AdSettings::*, float AdSettings::*,
                            int AdSettings::*, std::string AdSettings::*>;

// Keys are matched exactly, case included. "type", "logLevel", "adInitializationOrder" and
// "audioLogoPosition" have no row because parse() handles them itself. A new plain setting needs
// just a row here, provided its C++ type is among the alternatives of Target.
const std::vector<std::pair<const char*, Target>>& fields() {
    static const std::vector<std::pair<const char*, Target>> table = {
        {"initializeOnLaunch", &VantrelSettings::initializeOnLaunch},
        {"initializationDelay", &VantrelSettings::initializationDelay},
        {"isTestMode", &VantrelSettings::isTestMode},
        {"gameId", &VantrelSettings::gameId},
        {"companyLogo", &VantrelSettings::companyLogo},
        {"gameSceneName", &VantrelSettings::gameSceneName},
        {"mediationSdkKey", &VantrelSettings::mediationSdkKey},
        {"attributionApiKey", &VantrelSettings::attributionApiKey},
        {"attributionSecret", &VantrelSettings::attributionSecret},
        {"initializeOnLoad", &AdSettings::initializeOnLoad},
        {"showBannerOnLoad", &AdSettings::showBannerOnLoad},
        {"adInitializationDelay", &AdSettings::adInitializationDelay},
        {"interstitialInterval", &AdSettings::interstitialInterval},
        {"resetTimerOnRewarded", &AdSettings::resetTimerOnRewarded},
        {"bannerPosition", &AdSettings::bannerPosition},
        {"AOS_IS_AdUnitID", &AdSettings::AOS_IS_AdUnitID},
        {"AOS_RV_AdUnitID", &AdSettings::AOS_RV_AdUnitID},
        {"AOS_BN_AdUnitID", &AdSettings::AOS_BN_AdUnitID},
        {"AOS_IS_Backup_AdUnitID", &AdSettings::AOS_IS_Backup_AdUnitID},
        {"AOS_RV_Backup_AdUnitID", &AdSettings::AOS_RV_Backup_AdUnitID},
        {"AOS_BN_Backup_AdUnitID", &AdSettings::AOS_BN_Backup_AdUnitID},
        {"AOS_HB_AppID", &AdSettings::AOS_HB_AppID},
        {"AOS_HB_IS_SlotID", &AdSettings::AOS_HB_IS_SlotID},
        {"AOS_HB_RV_SlotID", &AdSettings::AOS_HB_RV_SlotID},
        {"AOS_HB_BN_SlotID", &AdSettings::AOS_HB_BN_SlotID},
        {"AOS_AudioLogoApiKey", &AdSettings::AOS_AudioLogoApiKey},
        {"AOS_BillboardApiKey", &AdSettings::AOS_BillboardApiKey},
        {"iOS_IS_AdUnitID", &AdSettings::iOS_IS_AdUnitID},
        {"iOS_RV_AdUnitID", &AdSettings::iOS_RV_AdUnitID},
        {"iOS_BN_AdUnitID", &AdSettings::iOS_BN_AdUnitID},
        {"iOS_IS_Backup_AdUnitID", &AdSettings::iOS_IS_Backup_AdUnitID},
        {"iOS_RV_Backup_AdUnitID", &AdSettings::iOS_RV_Backup_AdUnitID},
        {"iOS_BN_Backup_AdUnitID", &AdSettings::iOS_BN_Backup_AdUnitID},
        {"iOS_HB_AppID", &AdSettings::iOS_HB_AppID},
        {"iOS_HB_IS_SlotID", &AdSettings::iOS_HB_IS_SlotID},
        {"iOS_HB_RV_SlotID", &AdSettings::iOS_HB_RV_SlotID},
        {"iOS_HB_BN_SlotID", &AdSettings::iOS_HB_BN_SlotID},
        {"iOS_AudioLogoApiKey", &AdSettings::iOS_AudioLogoApiKey},
        {"iOS_storeID", &AdSettings::iOS_storeID},
        {"iOS_BillboardApiKey", &AdSettings::iOS_BillboardApiKey},
        {"showAudioLogoAfterInterstitial", &AdSettings::showAudioLogoAfterInterstitial},
        {"audioLogoInterstitialCount", &AdSettings::audioLogoInterstitialCount},
        {"initializeBillboardOnLoad", &AdSettings::initializeBillboardOnLoad},
    };
    return table;
}

// Owner is deduced from the pointer to member, so the compiler picks the object: the settings
// themselves, or the AdSettings nested in them. A third owner type would need a branch of its own,
// since the else takes whatever is not VantrelSettings.
template <class Owner, class Value>
Value& field_of(VantrelSettings& s, Value Owner::*member) {
    if constexpr (std::is_same_v<Owner, VantrelSettings>)
        return s.*member;
    else
        return s.adSettings.*member;
}

// Stores `value` through `target`; the reason when it is of the wrong kind.
std::optional<std::string> store(VantrelSettings& s, const Target& target,
                                 const nlohmann::json& value) {
    // The lambda is instantiated once for each alternative of Target, and the C++ type of the
    // field decides which JSON kind is accepted. The checks come before the assignment, so a
    // refused value leaves the field as it was.
    return std::visit(
        [&](auto member) -> std::optional<std::string> {
            auto& field = field_of(s, member);
            using Value = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<Value, bool>) {
                if (!value.is_boolean()) return "expected true or false";
            } else if constexpr (std::is_same_v<Value, int>) {
                // 3 passes and 3.0 does not, because the JSON parser keeps the latter as a
                // floating-point number. Float fields take both.
                if (!value.is_number_integer()) return "expected a whole number";
            } else if constexpr (std::is_same_v<Value, float>) {
                if (!value.is_number()) return "expected a number";
                // Applies to every float in the table, as all of them are treated as times: 0
                // passes, -0.5 is refused. A float setting that may be negative can't go through
                // this branch unchanged.
                if (value.get<double>() < 0) return "expected a number of seconds, 0 or more";
            } else {
                if (!value.is_string()) return "expected a string";
            }
            field = value.get<Value>();
            return std::nullopt;
        },
        target);
}

// Takes the exact name, not a number. The index found is cast straight to LogLevel, so the names
// have to stand in the order of the enumerators, counted from 0.
std::optional<LogLevel> log_level_named(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const auto& names = bi::EnumNames<LogLevel>::names;
    for (size_t i = 0; i < bi::EnumNames<LogLevel>::count; ++i)
        if (value.get<std::string>() == names[i]) return LogLevel(i);
    return std::nullopt;
}

// Accepts the name or the enumerator's numeric value, which is not its position in this list.
std::optional<AdInitializationOrder> order_from(const nlohmann::json& value) {
    static constexpr std::pair<const char*, AdInitializationOrder> orders[] = {
        {"Inter_Reward_Banner", AdInitializationOrder::Inter_Reward_Banner},
        {"Inter_Banner_Reward", AdInitializationOrder::Inter_Banner_Reward},
        {"Reward_Inter_Banner", AdInitializationOrder::Reward_Inter_Banner},
        {"Reward_Banner_Inter", AdInitializationOrder::Reward_Banner_Inter},
        {"Banner_Inter_Reward", AdInitializationOrder::Banner_Inter_Reward},
        {"Banner_Reward_Inter", AdInitializationOrder::Banner_Reward_Inter},
    };
    for (const auto& [name, order] : orders) {
        if (value.is_string() && value.get<std::string>() == name) return order;
        if (value.is_number_integer() && value.get<int>() == int(order)) return order;
    }
    return std::nullopt;
}

// {"useScreenPositioning": bool, "audioLogoAnchor": "topLeft" or 0..8, "audioLogoOffset": [x, y],
// "audioLogoSize": whole number above 0}, every member optional; the reason when it is not.
std::optional<std::string> audio_logo_position_from(const nlohmann::json& value,
                                                    AudioLogoPosition& position,
                                                    std::string& place) {
    // Members are written to `position` as they are read, so those before a bad one have already
    // been stored when a reason is returned. That does no harm in parse(), which then drops the
    // whole settings object.
    if (!value.is_object()) return "expected an object";
    using Anchors = bi::EnumNames<bi::LogoAnchor>;
    for (const auto& [key, member] : value.items()) {
        // `place` grows to the member being read, for example from "/audioLogoPosition" to
        // "/audioLogoPosition/audioLogoSize". An early return leaves it that way, so the caller
        // can name the exact member that failed.
        place += "/" + key;
        if (key == "useScreenPositioning") {
            if (!member.is_boolean()) return "expected true or false";
            position.useScreenPositioning = member.get<bool>();
        } else if (key == "audioLogoAnchor") {
            // The end of the names stands for "no such name", both for an unknown string and for a
            // value that is not a string. An unknown string then fails the number test below as
            // well and ends in the error.
            const auto* names = std::begin(Anchors::names);
            const auto* named = member.is_string() ? std::find(names, std::end(Anchors::names),
                                                               member.get<std::string>())
                                                   : std::end(Anchors::names);
            // A name gives its index in the list as the anchor. A number is compared with the
            // bounds as 64 bits before it is narrowed to int; otherwise 4294967297 could wrap
            // round to 1 and pass as an anchor.
            if (named != std::end(Anchors::names))
                position.audioLogoAnchor = bi::LogoAnchor(named - names);
            else if (member.is_number_integer() && member.get<int64_t>() >= 0 &&
                     member.get<int64_t>() < int64_t(Anchors::count))
                position.audioLogoAnchor = bi::LogoAnchor(member.get<int>());
            else
                return "expected a screen anchor (topLeft ... bottomRight, or 0 to 8)";
        } else if (key == "audioLogoOffset") {
            // The array test and the size test come first because the elements are read right
            // after them. Both ends of the range are allowed: 10000 passes, 10001 is refused.
            if (!member.is_array() || member.size() != 2 || !member[0].is_number_integer() ||
                !member[1].is_number_integer() || std::abs(member[0].get<int64_t>()) > 10000 ||
                std::abs(member[1].get<int64_t>()) > 10000)
                return "expected [x, y], two whole numbers of points";
            position.audioLogoOffset = {member[0].get<int>(), member[1].get<int>()};
        } else if (key == "audioLogoSize") {
            if (!member.is_number_integer() || member.get<int64_t>() < 1 ||
                member.get<int64_t>() > 10000)
                return "expected a whole number of points from 1 to 10000";
            position.audioLogoSize = member.get<int>();
        } else {
            return "unknown setting";
        }
        // Takes the member's name off again, so the next one is appended to the parent's path.
        place.erase(place.rfind('/'));
    }
    return std::nullopt;
}

// One secret: where it is kept, which environment variable overrides it and what it has to look
// like. `description` and `form` are the words for the log, so `form` has to be kept in step with
// `pattern`.
struct SecretForm {
    const char* description;
    std::string VantrelSettings::*field;
    const char* variable;
    std::regex pattern;
    const char* form;
};

// Static, so the patterns are compiled once, on the first call. They are matched against the whole
// value and need no anchors. In the API key's pattern the lookahead fixes the length at 18; '_'
// and 8 digits take 9 of these, which leaves a word of 9 letters.
const std::vector<SecretForm>& secret_forms() {
    static const std::vector<SecretForm> forms = {
        {"the ad mediation SDK key", &VantrelSettings::mediationSdkKey, "BLENDIN_MEDIATION_SDK_KEY",
         std::regex("[A-Za-z0-9_-]{86}"), "86 letters, digits, '-' or '_'"},
        {"the attribution API key", &VantrelSettings::attributionApiKey,
         "BLENDIN_ATTRIBUTION_API_KEY", std::regex("(?=.{18}$)[a-z]+_[0-9a-f]{8}"),
         "18 characters: a lower-case word, '_', 8 hexadecimal digits"},
        {"the attribution secret", &VantrelSettings::attributionSecret,
         "BLENDIN_ATTRIBUTION_SECRET", std::regex("[0-9a-f]{32}"),
         "32 lower-case hexadecimal digits"},
    };
    return forms;
}

}  // namespace

// Points into the settings object and owns nothing, so it must not be kept longer than that object
// lives.
AdSettings* ad_settings() {
    VantrelSettings* settings = VantrelSettings::Instance();
    return settings ? &settings->adSettings : nullptr;
}

// Keeps no copy here: the runtime holds the settings, and without a runtime the result is nullptr.
VantrelSettings* VantrelSettings::Instance() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? runtime->settings() : nullptr;
}

void VantrelSettings::apply_secret_overrides(bi::Log& log) {
    for (const SecretForm& secret : secret_forms()) {
        std::string& value = this->*secret.field;
        std::string source = "the settings file";
        // A variable that is set but empty counts as absent, so it does not wipe the value from
        // the file.
        if (const char* env = std::getenv(secret.variable); env && *env) {
            value = env;
            source = std::string("$") + secret.variable;
        }
        // An unset secret is allowed and passes without a log line.
        if (value.empty() || std::regex_match(value, secret.pattern)) continue;
        log.error(std::string(type_name) + ": " + secret.description + " from " + source +
                  " does not have its form (" + secret.form + "); it is left unset");
        // When the bad value came from the environment, the file's value has already been
        // overwritten, so there is no falling back to it: the secret ends up empty even if the
        // file held a good one.
        value.clear();
    }
}

// All or nothing: the first problem ends the parse with nullopt, and members missing from the file
// keep their defaults. Secrets are stored as the file has them; their form is checked by
// apply_secret_overrides(), which load() calls afterwards.
std::optional<VantrelSettings> VantrelSettings::parse(const std::string& text,
                                                      const std::string& file, bi::Log& log) {
    // Gives every refusal the same shape, such as "settings/VantrelSettings.json: /gameId:
    // expected a string; the settings are not used". The nullopt it returns converts to the
    // function's own return type.
    const auto refuse = [&](const std::string& place, const std::string& why) {
        log.error(file + ": " + place + ": " + why + "; the settings are not used");
        return std::nullopt;
    };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // malformed, or a number beyond a double
        return refuse("", std::string("malformed JSON: ") + e.what());
    }
    // Also catches a top level that is not an object, such as an array, so the loop below can rely
    // on named members.
    if (!of_settings_type(json))
        return refuse("/type", std::string("expected \"") + type_name + "\"");
    VantrelSettings settings;
    for (const auto& [key, value] : json.items()) {
        const std::string place = "/" + key;
        if (key == "type") continue;
        if (key == "logLevel") {
            const auto level = log_level_named(value);
            if (!level) return refuse(place, "expected one of None, Error, Warning, Info, Debug");
            settings.logLevel = *level;
            continue;
        }
        if (key == "adInitializationOrder") {
            const auto order = order_from(value);
            if (!order)
                return refuse(
                    place,
                    "expected an initialization order (such as \"Banner_Inter_Reward\" or 84)");
            settings.adSettings.adInitializationOrder = *order;
            continue;
        }
        if (key == "audioLogoPosition") {
            // A copy, because the reader extends it with the nested member's name and `place` is
            // const.
            std::string at = place;
            if (const auto why =
                    audio_logo_position_from(value, settings.adSettings.audioLogoPosition, at))
                return refuse(at, *why);
            continue;
        }
        const auto& table = fields();
        // `key` is a structured binding, so the lambda captures it under a name of its own. A
        // std::string is compared with a C string here, hence by content and not by address.
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&key = key](const auto& f) { return key == f.first; });
        // A misspelt key refuses the file instead of leaving a default silently in force. It also
        // means a key has to be known here before it can be added to the file.
        if (it == table.end()) return refuse(place, "unknown setting");
        if (const auto why = store(settings, it->second, value)) return refuse(place, *why);
    }
    return settings;
}

std::optional<VantrelSettings> VantrelSettings::load(const std::filesystem::path& content_root,
                                                     bi::Log& log) {
    // The text is kept beside its name so that the chosen file is not read a second time.
    std::vector<std::pair<std::string, std::string>> found;  // file, text
    // Once this file opens, it is the sole candidate: others are not searched for, and a mistake
    // in it is reported instead of leading to the search.
    if (auto text = read_file(content_root / resource_path)) {
        found.emplace_back(resource_path, std::move(*text));
    } else {
        log.info("NOT found, search all");
        // With an error_code, a missing content folder or a failed step ends the loop instead of
        // throwing. Whatever was found up to then still counts below.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(content_root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            auto candidate = read_file(it->path());
            if (!candidate) continue;
            // With exceptions off, malformed text gives a discarded value, which is not an object
            // and so fails the type test. Unrelated broken JSON files are thereby passed over
            // without a log line.
            const auto json = nlohmann::json::parse(*candidate, nullptr, false);
            if (of_settings_type(json))
                found.emplace_back(std::filesystem::relative(it->path(), content_root).string(),
                                   std::move(*candidate));
        }
    }
    // Can be true after a search alone, as the fixed path yields exactly one entry. With two or
    // more matches none is chosen, because directory order is unspecified and the pick could vary.
    if (found.size() != 1) {
        log.error(std::string("Found 0 or multiple ") + type_name +
                  "s in Resources folder. There should only be one.");
        return std::nullopt;
    }
    auto settings = parse(found.front().second, found.front().first, log);
    // Comes after a successful parse, so environment variables alone do not make up settings where
    // no usable file exists.
    if (settings) settings->apply_secret_overrides(log);
    return settings;
}

}  // namespace Orvella
