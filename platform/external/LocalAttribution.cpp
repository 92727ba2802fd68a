/*
 * Turns revenue reports and tracked events into entries of a service event log. The two revenue
 * methods also keep a short text in `revenue` and do nothing until `started` is set, while
 * track_event logs regardless.
 */
#include "platform/external/LocalAttribution.h"

namespace bi {

void LocalAttribution::send_ad_revenue(const std::string& ad_format, const AdInfo& info) {
    if (!started) return;
    // Format "A" with unit "u1" is kept as "A u1"; the amount goes only to the log.
    revenue.push_back(ad_format + " " + info.adUnitId);
    log_.add({"ad_revenue",
              {{"ad_format", ad_format},
               {"ad_unit", info.adUnitId},
               {"network", info.networkName},
               {"placement", info.placement},
               {"revenue", info.revenue}}});
}

void LocalAttribution::report_ad_revenue(const AttributionAdRevenue& report) {
    if (!started) return;
    revenue.push_back(report.adType + " " + report.network);
    log_.add({"ad_revenue",
              {{"ad_type", report.adType},
               {"network", report.network},
               {"placement", report.placement},
               {"revenue", report.revenue},
               {"currency", report.currency}}});
}

void LocalAttribution::track_event(const std::string& name) {
    log_.add({name, {}});
}

}  // namespace bi
