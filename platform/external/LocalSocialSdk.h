/*
 * Keeps the values from the latest call in public fields for other code to read, and lets fails
 * decide how a start turns out.
 */
#pragma once
// The social SDK on this machine: starts at once and records what it was told.

#include <string>
#include <vector>

#include "platform/external/SocialSdk.h"

namespace bi {

class LocalSocialSdk : public SocialSdk {
public:
    bool is_initialized() const override { return initialized; }
    void initialize(std::function<void()> on_initialized) override {
        initialized = !fails;
        // Runs before initialize returns, and also when fails is set, so the callback has to ask
        // is_initialized for the outcome. An empty callback is skipped.
        if (on_initialized) on_initialized();
    }
    void activate_app() override { ++activations; }
    void set_data_processing_options(const std::vector<std::string>& options, int country,
                                     int state) override {
        dataProcessingOptions = options;
        dataProcessingCountry = country;
        dataProcessingState = state;
    }

    bool initialized = false;
    bool fails = false;
    int activations = 0;
    std::vector<std::string> dataProcessingOptions;
    int dataProcessingCountry = 0;
    int dataProcessingState = 0;
};

}  // namespace bi
