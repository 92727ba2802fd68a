#pragma once
// The attribution service: started with the application's API key and secret, told of the
// application's ad network registration, of ad revenue and of named events.

#include <string>

namespace bi {

struct AdInfo;

// Ad revenue earned outside the mediation service, reported by the ad kind that earned it.
struct AttributionAdRevenue {
    std::string network;
    std::string currency;
    double revenue = 0;
    std::string placement;
    std::string adType;
};

class Attribution {
public:
    virtual ~Attribution() = default;

    // Forgets any earlier start.
    virtual void initialize(const std::string& api_key, const std::string& secret) = 0;
    virtual bool is_started() const = 0;
    virtual void register_app_for_ad_network_attribution() = 0;
    virtual void send_ad_revenue(const std::string& ad_format, const AdInfo& info) = 0;
    virtual void report_ad_revenue(const AttributionAdRevenue& revenue) = 0;
    // A named event, such as a milestone the player reached. Safe from any thread.
    virtual void track_event(const std::string& name) = 0;
};

}  // namespace bi
