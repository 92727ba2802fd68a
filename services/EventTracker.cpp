#include "services/EventTracker.h"

#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "services/Vantrel.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"

namespace Orvella {
namespace {

enum class Readiness {
    NotReady,   // calls are queued
    Checking,   // the dependency check is under way; calls are queued
    Replaying,  // the queue is being run on the check's thread; other threads' calls join it
    Ready,      // calls go straight through
    Off,        // the check failed: nothing is sent for the rest of the run
};

// The class-wide state, shared by the main thread and the check's worker thread.
struct State {
    std::mutex mutex;
    Readiness readiness = Readiness::NotReady;
    std::vector<std::function<void()>> onInitialized;  // in call order; never emptied
    size_t replayed = 0;
    // The package this launch belongs to; its runtime waits in Stop for the worker's readiness
    // steps, which reach the package, and none start after it.
    const VantrelRuntime* package = nullptr;
    bool stopped = false;
    bool worker_active = false;
    std::condition_variable worker_done;
};

State& state() {
    static State s;
    return s;
}

// Set while this thread runs the queue: the calls it repeats go straight through.
thread_local bool replaying_here = false;

// The services of the package this launch belongs to. The check's thread reaches them through
// the launch rather than VantrelRuntime::Instance, which the main thread may point at a newer
// package meanwhile (a second engine made while this one still runs). Between launches, which is
// on the main thread only, they are the running package's.
bi::ExternalServices* launch_services() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.package ? &s.package->external() : VantrelRuntime::running_services();
}

bi::AnalyticsService* analytics_service() {
    bi::ExternalServices* services = launch_services();
    return services ? services->analytics.get() : nullptr;
}

constexpr int revenue_handler_key = 13;

// True when the call is to be sent now; otherwise it has been queued (or analytics is off).
bool sends_now(std::function<void()> call) {
    if (replaying_here) return true;
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.readiness == Readiness::Ready) return true;
    if (s.readiness != Readiness::Off) s.onInitialized.push_back(std::move(call));
    return false;
}

void log_event(const std::string& name, std::vector<bi::ServiceParameter> parameters = {}) {
    if (bi::AnalyticsService* analytics = analytics_service())
        analytics->log_event(name, std::move(parameters));
}

// Runs every queued call, including those queued while it runs, then lets calls through.
void replay_queue() {
    State& s = state();
    replaying_here = true;
    std::unique_lock lock(s.mutex);
    s.readiness = Readiness::Replaying;
    while (s.replayed < s.onInitialized.size()) {
        const std::function<void()> call =
            s.onInitialized[s.replayed++];  // the list may grow meanwhile
        lock.unlock();
        try {
            call();
        } catch (const std::exception& e) {
            VantrelLogger::Error(std::string("A queued analytics event failed: ") + e.what());
        }
        lock.lock();
    }
    s.readiness = Readiness::Ready;
    replaying_here = false;
}

// On the analytics service's worker thread.
void on_dependencies_checked(bi::DependencyStatus status) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.stopped || s.readiness != Readiness::Checking) return;
        s.worker_active = true;
    }
    struct Done {
        State& s;
        ~Done() {
            std::lock_guard lock(s.mutex);
            s.worker_active = false;
            s.worker_done.notify_all();
        }
    } done{s};
    bi::AnalyticsService* analytics = analytics_service();
    if (status != bi::DependencyStatus::Available || !analytics) {
        {
            std::lock_guard lock(s.mutex);
            s.readiness = Readiness::Off;
        }
        VantrelLogger::Error("Could not resolve all analytics dependencies: " +
                             std::string(bi::to_string(status)));
        return;
    }
    analytics->log_app_open();
    replay_queue();
}

bool is_milestone(int stageNum) {
    return stageNum == 10 || stageNum == 20 || stageNum == 30;
}

}  // namespace

std::string EventTracker::StageValue(int stageNum, const std::string& stageName) {
    std::string digits = std::to_string(std::llabs(static_cast<long long>(stageNum)));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return stageName + (stageNum < 0 ? " -" : " ") + digits;
}

void EventTracker::TryStage(int stageNum, const std::string& stageName) {
    if (!sends_now([stageNum, stageName] { TryStage(stageNum, stageName); })) return;
    log_event("Try", {{stageName, StageValue(stageNum, stageName)}});
}

void EventTracker::ClearStage(int stageNum, const std::string& stageName) {
    // The milestone goes out on every run, the queued call's replay included.
    if (is_milestone(stageNum))
        if (bi::ExternalServices* services = launch_services(); services && services->attribution)
            services->attribution->track_event("Stage_" + std::to_string(stageNum));
    if (!sends_now([stageNum, stageName] { ClearStage(stageNum, stageName); })) return;
    log_event("Clear", {{stageName, StageValue(stageNum, stageName)}});
}

void EventTracker::LogCustomEvent(const std::string& eventName,
                                  const std::optional<Parameters>& parameters) {
    if (!sends_now([eventName, parameters] { LogCustomEvent(eventName, parameters); })) return;
    std::vector<bi::ServiceParameter> sent;
    if (parameters)
        for (const auto& [name, value] : *parameters) sent.push_back({name, value});
    log_event(eventName, std::move(sent));
}

void EventTracker::TrackAdRevenue(const std::string&, const bi::AdInfo& adInfo) {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (s.readiness != Readiness::Ready && s.readiness != Readiness::Replaying) return;
    }
    log_event("ad_impression", {{"ad_platform", std::string(AD_PLATFORM)},
                                {"ad_source", adInfo.networkName},
                                {"ad_unit_name", adInfo.adUnitId},
                                {"ad_format", adInfo.adFormat},
                                {"value", adInfo.revenue},
                                {"currency", std::string(AD_CURRENCY)}});
}

void EventTracker::Start() {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.readiness = Readiness::NotReady;
        s.onInitialized.clear();
        s.replayed = 0;
        s.package = VantrelRuntime::Instance.get();
        s.stopped = false;
    }
    Initialize();
}

void EventTracker::Stop(const VantrelRuntime& package) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    if (s.package != &package) return;
    s.stopped = true;
    s.readiness = Readiness::Off;
    s.worker_done.wait(lock, [&] { return !s.worker_active; });
    s.package = nullptr;
}

void EventTracker::Initialize() {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.readiness == Readiness::Ready || s.readiness == Readiness::Replaying) {
            VantrelLogger::Warn("Analytics is already initialized!");
            return;
        }
        // A second check would replay the queue a second time.
        if (s.readiness == Readiness::Checking) {
            VantrelLogger::Warn("Analytics is already initializing!");
            return;
        }
    }
    if (!Vantrel::isInitialized()) {
        Vantrel::OnVantrelInitialized().remove(&s, 0);
        Vantrel::OnVantrelInitialized().add(&s, 0, [] { Initialize(); });
        return;
    }
    bi::ExternalServices* services = VantrelRuntime::running_services();
    bi::AnalyticsService* analytics = services ? services->analytics.get() : nullptr;
    if (!analytics) {
        VantrelLogger::Error("The analytics service is missing: analytics stays off");
        return;
    }
    // The revenue events are the main thread's: joined here rather than on the check's thread.
    // Impressions before readiness are dropped by TrackAdRevenue itself.
    for (bi::AdUnitEvents* events :
         {&services->mediation->interstitial, &services->mediation->rewarded,
          &services->mediation->banner}) {
        events->revenuePaid.remove(&s, revenue_handler_key);
        events->revenuePaid.add(
            &s, revenue_handler_key,
            [](const std::string& unit, const bi::AdInfo& info) { TrackAdRevenue(unit, info); });
    }
    {
        std::lock_guard lock(s.mutex);
        s.readiness = Readiness::Checking;
    }
    analytics->check_dependencies(on_dependencies_checked);
}

}  // namespace Orvella
