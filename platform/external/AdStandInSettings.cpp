#include "platform/external/AdStandInSettings.h"

#include <nlohmann/json.hpp>

namespace bi {

namespace {

// Writes each value into `s` as soon as it passes, so on failure the keys before the bad one have
// already taken effect and the caller must drop `s`. Keys absent from `values` keep what `s` held:
// over a default with load_seconds 2, a profile of just fill_rate 0 yields 2 and 0.
bool apply(const nlohmann::json& values, const std::string& where, AdStandInSettings& s,
           std::string& why) {
    if (!values.is_object()) {
        why = where + ": expected an object of settings";
        return false;
    }
    for (const auto& [key, value] : values.items()) {
        const std::string at = where + "/" + key;
        if (!value.is_number()) {
            why = at + ": expected a number";
            return false;
        }
        const double v = value.get<double>();
        // Each chain picks the field for the key, or null to fall through to the next group, so
        // the fields of a group share one check made before the write.
        if (float* seconds = key == "load_seconds"              ? &s.load_seconds
                             : key == "interstitial_seconds"    ? &s.interstitial_seconds
                             : key == "rewarded_seconds"        ? &s.rewarded_seconds
                             : key == "audio_logo_init_seconds" ? &s.audio_logo_init_seconds
                             : key == "audio_logo_seconds"      ? &s.audio_logo_seconds
                                                                : nullptr) {
            if (v < 0 || v > 3600) {
                why = at + ": expected seconds from 0 to 3600";
                return false;
            }
            *seconds = float(v);
        } else if (float* share = key == "fill_rate"              ? &s.fill_rate
                                  : key == "audio_logo_fill_rate" ? &s.audio_logo_fill_rate
                                                                  : nullptr) {
            if (v < 0 || v > 1) {
                why = at + ": expected a share from 0 to 1";
                return false;
            }
            *share = float(v);
        } else if (int* code = key == "error_code"              ? &s.error_code
                               : key == "audio_logo_init_error" ? &s.audio_logo_init_error
                                                                : nullptr) {
            // A number written with a fraction, such as 204.0, is parsed as floating point and
            // refused here.
            if (!value.is_number_integer()) {
                why = at + ": expected a whole number";
                return false;
            }
            *code = value.get<int>();
        } else if (key == "banner_load_failures") {
            // The range is tested on the double, so the conversion to int below cannot overflow.
            if (!value.is_number_integer() || v < 0 || v > 1000000) {
                why = at + ": expected a whole number from 0 to 1000000";
                return false;
            }
            s.banner_load_failures = value.get<int>();
        } else {
            why = at + ": unknown setting";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<AdStandInSettings> AdStandInSettings::parse(const std::string& text,
                                                          const std::string& profile,
                                                          std::string& why) {
    const std::string name = file;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // malformed, or a number beyond a double
        why = name + ": malformed JSON: " + e.what();
        return std::nullopt;
    }
    if (!json.is_object() || !json.contains("profiles") || !json["profiles"].is_object()) {
        why = name + ": expected { \"profiles\": { \"default\": {...}, ... } }";
        return std::nullopt;
    }
    const auto& profiles = json["profiles"];
    AdStandInSettings settings;
    if (profiles.contains("default") &&
        !apply(profiles["default"], name + ": /profiles/default", settings, why))
        return std::nullopt;
    // Without a named profile the default layer is the result; if the file has no "default"
    // either, that means the built-in values.
    if (profile.empty() || profile == "default") return settings;
    if (!profiles.contains(profile)) {
        std::string known;
        for (const auto& [key, value] : profiles.items())
            known += (known.empty() ? "" : ", ") + key;
        why = name + ": no ad profile '" + profile + "' (there are: " + known + ")";
        return std::nullopt;
    }
    if (!apply(profiles[profile], name + ": /profiles/" + profile, settings, why))
        return std::nullopt;
    return settings;
}

}  // namespace bi
