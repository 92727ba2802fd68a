#include "platform/external/ExternalServices.h"

#include "platform/core/Engine.h"
#include "platform/external/LocalAdMediation.h"
#include "platform/external/LocalAnalytics.h"
#include "platform/external/LocalAndroidBridge.h"
#include "platform/external/LocalAttribution.h"
#include "platform/external/LocalAudioLogo.h"
#include "platform/external/LocalBillboard.h"
#include "platform/external/LocalHeaderBidding.h"
#include "platform/external/LocalReview.h"
#include "platform/external/LocalSocialSdk.h"

namespace bi {

namespace {
// The stand-in's fills are its own numbers, apart from the game's, from the same seed.
constexpr uint64_t mediation_seed_salt = 0x9e3779b97f4a7c15ull;
constexpr uint64_t audio_logo_seed_salt = 0xc2b2ae3d27d4eb4full;
}  // namespace

// The cast gives nullptr for an empty pointer as well as for another implementation, so callers
// must test the result.
LocalAdMediation* ExternalServices::local_mediation() const {
    return dynamic_cast<LocalAdMediation*>(mediation.get());
}

LocalAnalytics* ExternalServices::local_analytics() const {
    return dynamic_cast<LocalAnalytics*>(analytics.get());
}
LocalAudioLogo* ExternalServices::local_audio_logo() const {
    return dynamic_cast<LocalAudioLogo*>(audioLogo.get());
}
LocalReview* ExternalServices::local_review() const {
    return dynamic_cast<LocalReview*>(review.get());
}
LocalBillboard* ExternalServices::local_billboard() const {
    return dynamic_cast<LocalBillboard*>(billboard.get());
}

void ExternalServices::on_input(Engine&) {
    if (LocalAdMediation* local = local_mediation()) local->step();
    if (LocalReview* local = local_review()) local->step();
    if (LocalAudioLogo* local = local_audio_logo()) local->step();
    if (LocalBillboard* local = local_billboard()) local->step();
}

void ExternalServices::on_scene_loaded(Engine&, int) {
    if (LocalBillboard* local = local_billboard()) local->fill_placement();
}

ExternalServices& install_external(Engine& engine, const AdStandInSettings& ads, uint64_t seed) {
    // Later calls return here, so their ads and seed are ignored and a service swapped in since
    // then stays.
    if (ExternalServices* existing = engine.system<ExternalServices>()) return *existing;
    auto& services = engine.add_system<ExternalServices>();
    services.mediation =
        std::make_unique<LocalAdMediation>(engine, ads, seed ^ mediation_seed_salt);
    services.headerBidding = std::make_unique<LocalHeaderBidding>();
    services.attribution = std::make_unique<LocalAttribution>(engine);
    services.socialSdk = std::make_unique<LocalSocialSdk>();
    services.androidBridge = std::make_unique<LocalAndroidBridge>(engine.app().data_folder());
    services.review = std::make_unique<LocalReview>(engine);
    services.analytics = std::make_unique<LocalAnalytics>(engine);
    services.audioLogo = std::make_unique<LocalAudioLogo>(engine, ads, seed ^ audio_logo_seed_salt);
    services.billboard = std::make_unique<LocalBillboard>(engine);
    return services;
}

}  // namespace bi
