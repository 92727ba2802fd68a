#pragma once
// The header-bidding ad service: a pre-bid for a video or a banner slot, answered once with a
// response or an error that the mediation service's next load of the unit carries, under one of
// the two local extra parameter names below.

#include <functional>
#include <string>

namespace bi {

inline constexpr const char* header_bidding_response_key = "header_bidding_response";
inline constexpr const char* header_bidding_error_key = "header_bidding_error";

struct HeaderBiddingAnswer {
    bool success = false;
    std::string payload;  // the response, or the error
};

class HeaderBidding {
public:
    virtual ~HeaderBidding() = default;

    virtual void initialize(const std::string& app_id) = 0;
    virtual void set_mediation_network(const std::string& network) = 0;
    virtual void set_use_geolocation(bool use) = 0;
    // Asks for a video ad of `width` x `height` for `slot_id`; `answer` is called once, on the
    // main thread.
    virtual void request_video(const std::string& slot_id, int width, int height,
                               std::function<void(const HeaderBiddingAnswer&)> answer) = 0;
    // The same for a banner of `width` x `height`.
    virtual void request_banner(const std::string& slot_id, int width, int height,
                                std::function<void(const HeaderBiddingAnswer&)> answer) = 0;
};

}  // namespace bi
