#pragma once
// The header-bidding service on this machine: every pre-bid is answered at once with a
// response naming its slot, unless `fails` is set, when it answers with an error.

#include <string>
#include <vector>

#include "platform/external/HeaderBidding.h"

namespace bi {

class LocalHeaderBidding : public HeaderBidding {
public:
    void initialize(const std::string& app_id) override { appId = app_id; }
    void set_mediation_network(const std::string& network) override { mediationNetwork = network; }
    void set_use_geolocation(bool use) override { useGeolocation = use; }
    void request_video(const std::string& slot_id, int width, int height,
                       std::function<void(const HeaderBiddingAnswer&)> answer) override {
        bid(slot_id, width, height, answer);
    }
    void request_banner(const std::string& slot_id, int width, int height,
                        std::function<void(const HeaderBiddingAnswer&)> answer) override {
        bid(slot_id, width, height, answer);
    }

    std::string appId;
    std::string mediationNetwork;
    bool useGeolocation = false;
    bool fails = false;
    std::vector<std::string> requests;  // "slot 320x50"

private:
    void bid(const std::string& slot_id, int width, int height,
             const std::function<void(const HeaderBiddingAnswer&)>& answer) {
        requests.push_back(slot_id + " " + std::to_string(width) + "x" + std::to_string(height));
        answer(fails ? HeaderBiddingAnswer{false, "error:no-bid:" + slot_id}
                     : HeaderBiddingAnswer{true, "bid:" + slot_id});
    }
};

}  // namespace bi
