#pragma once
// The social SDK: start-up with a completion handler, app activation, data processing options.

#include <functional>
#include <string>
#include <vector>

namespace bi {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool is_initialized() const = 0;
    virtual void initialize(std::function<void()> on_initialized) = 0;
    virtual void activate_app() = 0;
    virtual void set_data_processing_options(const std::vector<std::string>& options, int country,
                                             int state) = 0;
};

}  // namespace bi
