#pragma once
// The package's start-up. About `initializationDelay` seconds after the application's first
// scene has loaded (when `initializeOnLaunch`), it starts the ad mediation service; once that
// reports it has started, it starts the social SDK and the attribution service, sends the
// mediation service's ad revenue to attribution, hands over to the ads manager, logs its banner
// and raises `OnVantrelInitialized` once.
//
// The mediation service reports its start on a thread of its own; the handler only queues the
// rest on the main-thread dispatcher, because the services and the scene belong to the main
// thread.

#include <string_view>

#include "platform/core/Sequence.h"

#include "services/AtomicEvent.h"
#include "services/InitializationStatus.h"

namespace bi {
struct AdInfo;
struct MediationConfiguration;
}  // namespace bi

namespace Orvella {

class Vantrel {
public:
    Vantrel() = delete;

    static constexpr std::string_view Version = "3.1.1";

    // Raised once when the start-up has finished, then emptied: join it only while
    // `isInitialized` is false.
    static AtomicEvent<>& OnVantrelInitialized();
    static bool isInitialized();
    static InitializationStatus initializationStatus();

    // A manual start, for settings without `initializeOnLaunch`.
    static void Initialize();

    // The start-up hook: run once, after the application's first scene has loaded.
    static void OnFirstSceneLoaded();

private:
    static bi::Sequence InitializeAfter(double seconds);
    static void InitializeImpl();
    static void InitializeMediation();
    static void OnMediationInitialized(const bi::MediationConfiguration& configuration);
    static void FinishInitialization();
    static void InitializeSocialSdk();
    static void InitializeAttribution();
    static void InitializeAdsManager();
};

}  // namespace Orvella
