#pragma once
// The ad mediation service as its callers see it: a start-up with an SDK key whose finish is
// reported on a thread of the service's own, consent flags, and interstitial, rewarded and
// banner units addressed by their ad unit identifiers. Loads are asynchronous; every ad event
// after the start-up is raised on the main thread. A banner starts loading when it is created
// and is drawn while it is shown and has an ad.

#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace bi {

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    double revenue = 0;    // in dollars, for the revenue events
    std::string adFormat;  // "INTER", "REWARDED", "BANNER"
};

struct AdError {
    int code = 0;
    std::string message;
};

// What the service reports once it has started.
struct MediationConfiguration {
    std::string countryCode;
    bool isTestMode = false;
};

// The events of one kind of ad unit. Handlers are told which unit the event is for.
struct AdUnitEvents {
    Event<const std::string&, const AdInfo&> loaded;
    Event<const std::string&, const AdError&> loadFailed;
    Event<const std::string&, const AdInfo&> displayed;
    Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    Event<const std::string&, const AdInfo&> hidden;
    Event<const std::string&, const AdInfo&> revenuePaid;
    Event<const std::string&, const AdInfo&> rewardReceived;  // rewarded units only
};

enum class FullscreenKind { interstitial, rewarded };

// Where a banner stands on the screen, in the service's order (the settings give the number).
enum class BannerPosition {
    top_left,
    top_center,
    top_right,
    centered,
    center_left,
    center_right,
    bottom_left,
    bottom_center,
    bottom_right,
};
inline constexpr int banner_position_count = 9;

// The service's error codes by the names its callers log; a code it does not name reads as its
// number.
std::string error_code_name(int code);

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Raised once on the service's own thread when a start-up has finished.
    SharedEvent<const MediationConfiguration&> initialized;
    AdUnitEvents interstitial;
    AdUnitEvents rewarded;
    AdUnitEvents banner;

    virtual void set_sdk_key(const std::string& key) = 0;
    virtual void initialize() = 0;
    virtual bool is_initialized() const = 0;

    virtual void set_has_user_consent(bool consent) = 0;
    virtual void set_do_not_sell(bool do_not_sell) = 0;
    virtual void set_is_age_restricted_user(bool restricted) = 0;

    virtual void load(FullscreenKind kind, const std::string& ad_unit_id) = 0;
    virtual bool is_ready(FullscreenKind kind, const std::string& ad_unit_id) const = 0;
    virtual void show(FullscreenKind kind, const std::string& ad_unit_id) = 0;
    // A parameter handed to the unit's next load, such as a header-bidding answer.
    virtual void set_local_extra_parameter(FullscreenKind kind, const std::string& ad_unit_id,
                                           const std::string& key, const std::string& value) = 0;

    // Creating a banner starts its load; creating it again (after a failed load) loads anew
    // where it stands, shown or hidden as it was.
    virtual void create_banner(const std::string& ad_unit_id, BannerPosition position) = 0;
    virtual void show_banner(const std::string& ad_unit_id) = 0;
    virtual void hide_banner(const std::string& ad_unit_id) = 0;
    virtual void destroy_banner(const std::string& ad_unit_id) = 0;
    // A parameter handed to the banner's loads; it may be set before the banner is created.
    virtual void set_banner_local_extra_parameter(const std::string& ad_unit_id,
                                                  const std::string& key,
                                                  const std::string& value) = 0;
};

}  // namespace bi
