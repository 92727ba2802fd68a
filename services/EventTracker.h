#pragma once
// Level and custom events for the analytics service, ad impressions as "ad_impression", and the
// attribution milestones "Stage_10", "Stage_20" and "Stage_30" on clears.
//
// Calls made before the analytics service is ready are queued and run again, in call order,
// once it is; ad impressions before that are dropped. The readiness arrives on the service's
// worker thread while the game calls from the main thread: a call made while the queue is being
// replayed joins the end of the queue, so it is sent once and after every earlier call.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bi {
struct AdInfo;
}

namespace Orvella {

class VantrelRuntime;

class EventTracker {
public:
    // A custom event's parameters, in the order they are to be sent.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* AD_PLATFORM = "Vantrel Local Mediation";
    static constexpr const char* AD_CURRENCY = "USD";

    EventTracker() = delete;

    static void TryStage(int stageNum, const std::string& stageName);
    static void ClearStage(int stageNum, const std::string& stageName);
    static void LogCustomEvent(const std::string& eventName,
                               const std::optional<Parameters>& parameters = std::nullopt);
    // One paid impression, heard from the mediation service's interstitial, rewarded and banner
    // revenue events; the unit identifier is read from `adInfo`.
    static void TrackAdRevenue(const std::string& adUnitID, const bi::AdInfo& adInfo);

    // The start-up hook of a launch (after the first scene): not ready, nothing queued, then
    // Initialize().
    static void Start();
    // Waits for the package's start-up, then checks the analytics service's dependencies.
    static void Initialize();
    // The package is going: waits for readiness steps under way on the service's thread and
    // sends nothing more for this launch.
    static void Stop(const VantrelRuntime& package);

    // "Level 007": the name, a blank and the number with at least three digits.
    static std::string StageValue(int stageNum, const std::string& stageName);
};

}  // namespace Orvella
