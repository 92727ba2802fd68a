/*
 * Runs the start-up as a chain of steps guarded by the status held in VantrelRuntime. The launch
 * hook and a manual Initialize both end in InitializeImpl, which lets a start through only from
 * NotInitialized. InitializeMediation then subscribes to the mediation service and starts it; its
 * answer travels through the dispatcher's queue to OnMediationInitialized, and
 * FinishInitialization completes the chain. Until that answer arrives the status stays
 * Initializing and further starts are refused.
 */
#include "services/Vantrel.h"

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "services/AdsManager.h"
#include "services/MainThreadDispatcher.h"
#include "services/SocialSdkInitializer.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"
#include "services/VantrelSettings.h"

namespace Orvella {

namespace {

VantrelRuntime* runtime() {
    return VantrelRuntime::Instance.get();
}

// The attribution service's ad-data sender for one ad format, as a handler of the mediation
// service's revenue events.
struct RevenueSender {
    // Sets these handlers apart by key; together with the services object as owner it lets connect
    // find and replace its own handlers.
    static constexpr int key = 1;
    static void connect(bi::ExternalServices& external) {
        const auto wire = [&](bi::AdUnitEvents& events, const char* format) {
            // Removing first makes connect repeatable: a second call replaces the handler, where a
            // plain add could send the same revenue twice.
            events.revenuePaid.remove(&external, key);
            events.revenuePaid.add(&external, key,
                                   [&external, format](const std::string&, const bi::AdInfo& info) {
                                       external.attribution->send_ad_revenue(format, info);
                                   });
        };
        wire(external.mediation->interstitial, "INTER");
        wire(external.mediation->rewarded, "REWARDED");
        wire(external.mediation->banner, "BANNER");
    }
};

}  // namespace

AtomicEvent<>& Vantrel::OnVantrelInitialized() {
    static AtomicEvent<> detached;  // while no package runs: never raised
    VantrelRuntime* r = runtime();
    return r ? r->onVantrelInitialized : detached;
}

InitializationStatus Vantrel::initializationStatus() {
    VantrelRuntime* r = runtime();
    return r ? r->status : InitializationStatus::NotInitialized;
}

bool Vantrel::isInitialized() {
    return initializationStatus() == InitializationStatus::Initialized;
}

void Vantrel::OnFirstSceneLoaded() {
    VantrelRuntime* r = runtime();
    if (!r) return;
    r->status = InitializationStatus::NotInitialized;
    const VantrelSettings* settings = VantrelSettings::Instance();
    if (!settings || !settings->initializeOnLaunch) return;
    // The start is queued as a sequence, so this hook returns without waiting for the delay.
    MainThreadDispatcher::Instance()->EnqueueSequence(
        InitializeAfter(settings->initializationDelay));
}

// The delay is taken by value, so the coroutine keeps its own copy across the suspension and does
// not depend on the settings object.
bi::Sequence Vantrel::InitializeAfter(double seconds) {
    co_await bi::wait_unscaled_seconds(seconds);
    InitializeImpl();
}

// Refused with a warning when the settings already start the package at launch. Without any
// settings the manual start goes ahead.
void Vantrel::Initialize() {
    const VantrelSettings* settings = VantrelSettings::Instance();
    if (settings && settings->initializeOnLaunch) {
        VantrelLogger::Warn(
            "initializeOnLaunch is true. Please do not call Initialize() manually.");
        return;
    }
    InitializeImpl();
}

void Vantrel::InitializeImpl() {
    VantrelRuntime* r = runtime();
    if (!r) return;
    if (r->status != InitializationStatus::NotInitialized) {
        VantrelLogger::Warn("Vantrel is already initialized or initializing!");
        return;
    }
    // Set before the service is started, so a second call made while the answer is pending meets
    // the guard above.
    r->status = InitializationStatus::Initializing;
    InitializeMediation();
}

void Vantrel::InitializeMediation() {
    VantrelRuntime* r = runtime();
    VantrelLogger::Info("Initializing the ad mediation service");
    bi::AdMediation& mediation = *r->external().mediation;
    // The handler runs on the service's thread: it touches only the dispatcher's queue, which it
    // holds itself.
    const auto commands = MainThreadDispatcher::Instance()->commands();
    mediation.initialized.remove(r, 0);
    // Subscribed before initialize() so that an early answer is not missed. The configuration is
    // copied into the queued command, because the reference need not outlive the service's call.
    // The runtime is the owner, which lets its destructor remove the handler.
    mediation.initialized.add(r, 0, [commands](const bi::MediationConfiguration& configuration) {
        commands->push([configuration] { OnMediationInitialized(configuration); });
    });
    const VantrelSettings* settings = VantrelSettings::Instance();
    mediation.set_sdk_key(settings ? settings->mediationSdkKey : std::string());
    mediation.initialize();
}

void Vantrel::OnMediationInitialized(const bi::MediationConfiguration&) {
    InitializeSocialSdk();
    InitializeAttribution();
    // Queued behind whatever the dispatcher already holds instead of being called directly.
    MainThreadDispatcher::Instance()->Enqueue(&Vantrel::FinishInitialization);
}

void Vantrel::FinishInitialization() {
    VantrelRuntime* r = runtime();
    // The runtime is looked up again, since this step runs later than the one that queued it.
    if (!r) return;
    RevenueSender::connect(r->external());
    MainThreadDispatcher::Instance()->Enqueue(&Vantrel::InitializeAdsManager);
    // The status changes before the event is raised, so a handler that asks isInitialized gets
    // true.
    r->status = InitializationStatus::Initialized;
    if (const VantrelSettings* settings = VantrelSettings::Instance()) {
        const auto& names = bi::EnumNames<LogLevel>::names;
        // The banner is an Info line, so it appears at log levels Info (3) and Debug (4) and is
        // dropped at Warning (2) and below.
        VantrelLogger::Info(
            "\n================== Vantrel " + std::string(Version) +
            " ==================\n    Log Level: " + names[int(settings->logLevel)] +
            "\n    Test Mode: " + (settings->isTestMode ? "True" : "False") +
            "\n========================================================\n");
    }
    r->onVantrelInitialized.raise_once();
}

void Vantrel::InitializeSocialSdk() {
    VantrelLogger::Info("Initializing the social SDK");
    SocialSdkInitializer::Initialize();
}

// Without settings the service is still initialized, with empty strings for the key and the
// secret.
void Vantrel::InitializeAttribution() {
    VantrelRuntime* r = runtime();
    if (!r) return;
    VantrelLogger::Info("Initializing the attribution service");
    const VantrelSettings* settings = VantrelSettings::Instance();
    bi::Attribution& attribution = *r->external().attribution;
    attribution.initialize(settings ? settings->attributionApiKey : std::string(),
                           settings ? settings->attributionSecret : std::string());
    attribution.register_app_for_ad_network_attribution();
}

void Vantrel::InitializeAdsManager() {
    AdsManager::PrepareManager();
    const VantrelSettings* settings = VantrelSettings::Instance();
    // The manager is prepared in either case; the setting decides only whether the ad kinds are
    // started now or left to a later AdsManager::Initialize call.
    if (settings && settings->adSettings.initializeOnLoad) AdsManager::Initialize(AdType::All);
}

}  // namespace Orvella
