#pragma once
// The attribution service on this machine: remembers that it was started (never the key or the
// secret) and counts what it was sent.

#include <string>
#include <vector>

#include "platform/external/AdMediation.h"
#include "platform/external/Attribution.h"

namespace bi {

class LocalAttribution : public Attribution {
public:
    void initialize(const std::string& api_key, const std::string& secret) override {
        started = !api_key.empty() && !secret.empty();
        ++starts;
        registered = false;
    }
    bool is_started() const override { return started; }
    void register_app_for_ad_network_attribution() override { registered = started; }
    void send_ad_revenue(const std::string& ad_format, const AdInfo& info) override {
        if (started) revenue.push_back(ad_format + " " + info.adUnitId);
    }

    bool started = false;
    bool registered = false;
    int starts = 0;
    std::vector<std::string> revenue;  // "format unit" per revenue report
};

}  // namespace bi
