#pragma once
// The attribution service on this machine: remembers that it was started (never the key or the
// secret), counts the ad revenue it was sent, and keeps every revenue report and named event,
// appending each to attribution.jsonl in the data folder (memory only without a data folder).

#include <string>
#include <vector>

#include "platform/external/AdMediation.h"
#include "platform/external/Attribution.h"
#include "platform/external/ServiceEventLog.h"

namespace bi {

class LocalAttribution : public Attribution {
public:
    static constexpr const char* file_name = "attribution.jsonl";

    explicit LocalAttribution(Engine& engine) : log_(engine, file_name) {}

    void initialize(const std::string& api_key, const std::string& secret) override {
        started = !api_key.empty() && !secret.empty();
        ++starts;
        registered = false;
    }
    bool is_started() const override { return started; }
    void register_app_for_ad_network_attribution() override { registered = started; }
    void send_ad_revenue(const std::string& ad_format, const AdInfo& info) override;
    void report_ad_revenue(const AttributionAdRevenue& revenue) override;
    void track_event(const std::string& name) override;

    std::vector<ServiceEvent> events() const { return log_.events(); }

    bool started = false;
    bool registered = false;
    int starts = 0;
    std::vector<std::string> revenue;  // "format unit" per revenue report

private:
    ServiceEventLog log_;
};

}  // namespace bi
