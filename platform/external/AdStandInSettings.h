#pragma once
// How the local ad services behave, from content/settings/ad_standins.json: a "default" profile
// and named profiles that change some of its values ("always-ready", "no-fill", "slow-loads",
// "banner-fails", "audio-logo-init-fails", "audio-logo-no-fill"), chosen on the command line so a
// tester can play each case. Banners load as the other kinds do; `banner_load_failures` makes the
// first banner loads of a run fail whatever the fill rate.

#include <optional>
#include <string>

namespace bi {

struct AdStandInSettings {
    float load_seconds = 1.5f;       // from a load request to its answer, in real time
    float fill_rate = 1;             // share of loads that find an ad, 0..1
    int error_code = 204;            // what a load without an ad reports (no fill)
    float interstitial_seconds = 5;  // how long a test interstitial runs
    float rewarded_seconds = 10;     // how long a test rewarded ad runs before it pays
    int banner_load_failures = 0;    // how many banner loads fail first, with `error_code`
    // The audio-logo service: its start-up's answer (after these seconds; a code other than 0
    // makes it fail with that code), the share of its loads that find an ad, how long a logo
    // shows.
    float audio_logo_init_seconds = 1;
    int audio_logo_init_error = 0;
    float audio_logo_fill_rate = 1;
    float audio_logo_seconds = 3;

    static constexpr const char* file = "settings/ad_standins.json";

    // The default profile with `profile` laid over it; nullopt with the reason (file, place,
    // what is wrong) for a malformed file, a bad value or an unknown profile.
    static std::optional<AdStandInSettings> parse(const std::string& text,
                                                  const std::string& profile, std::string& why);
};

}  // namespace bi
