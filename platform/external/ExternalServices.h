#pragma once
// The outside services one engine talks to, each behind its interface. `install_external` puts
// the local stand-ins in place; a test may swap any of them. The mediation, review, billboard and
// audio-logo stand-ins are stepped at the start of every frame, so their answers reach the game on
// the main thread; the billboard stand-in fills each newly loaded scene's placement.

#include <cstdint>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/external/AdMediation.h"
#include "platform/external/AdStandInSettings.h"
#include "platform/external/AnalyticsService.h"
#include "platform/external/AndroidBridge.h"
#include "platform/external/Attribution.h"
#include "platform/external/AudioLogoService.h"
#include "platform/external/BillboardService.h"
#include "platform/external/HeaderBidding.h"
#include "platform/external/ReviewService.h"
#include "platform/external/SocialSdk.h"

namespace bi {

class Engine;
class LocalAdMediation;
class LocalAnalytics;
class LocalAudioLogo;
class LocalBillboard;
class LocalReview;

class ExternalServices : public EngineSystem {
public:
    std::unique_ptr<AdMediation> mediation;
    std::unique_ptr<HeaderBidding> headerBidding;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<SocialSdk> socialSdk;
    std::unique_ptr<AndroidBridge> androidBridge;
    std::unique_ptr<ReviewService> review;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AudioLogoService> audioLogo;
    std::unique_ptr<BillboardService> billboard;

    // The mediation stand-in, or nullptr when a test put another service in its place.
    LocalAdMediation* local_mediation() const;
    LocalReview* local_review() const;
    LocalAnalytics* local_analytics() const;
    LocalAudioLogo* local_audio_logo() const;
    LocalBillboard* local_billboard() const;

    void on_input(Engine& engine) override;
    void on_scene_loaded(Engine& engine, int index) override;
};

// Adds the stand-ins to `engine` once (later calls return the services in place).
ExternalServices& install_external(Engine& engine, const AdStandInSettings& ads = {},
                                   uint64_t seed = 1);

}  // namespace bi
