#pragma once
// Where the package's class-wide state lives: an engine system holding its settings, the
// start-up status and event, the ads manager's state, the show events of the fullscreen kinds
// and the dispatcher, with the engine and the outside services it talks to. The class-wide
// facades reach it through `Instance`, which reads empty once its engine is gone, so they then
// answer false or nothing without touching a stale engine; each engine (each test) starts from
// a fresh state.

#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "services/AdsManager.h"
#include "services/FullscreenAdType.h"
#include "services/InitializationStatus.h"
#include "services/VantrelSettings.h"

namespace bi {
class Engine;
class ExternalServices;
}  // namespace bi

namespace Orvella {

class MainThreadDispatcher;

class VantrelRuntime : public bi::EngineSystem, public bi::Trackable {
public:
    static inline bi::Ref<VantrelRuntime> Instance;

    VantrelRuntime(bi::Engine& engine, bi::ExternalServices& external);
    ~VantrelRuntime() override;

    bi::Engine& engine() const { return engine_; }
    bi::ExternalServices& external() const { return external_; }
    // The outside services of the running package; nullptr while none runs.
    static bi::ExternalServices* running_services() {
        VantrelRuntime* runtime = Instance.get();
        return runtime ? &runtime->external() : nullptr;
    }
    // The settings, loaded from the content folder on first use; nullptr when none could be.
    VantrelSettings* settings();
    // Uses `settings` instead of the file (tests, tools).
    void use_settings(VantrelSettings settings);
    // Made on first use, kept across scene loads.
    MainThreadDispatcher& dispatcher();

    void on_scene_loaded(bi::Engine& engine, int index) override;

    InitializationStatus status = InitializationStatus::NotInitialized;
    AtomicEvent<> onVantrelInitialized;
    FullscreenAdType::ShowEvents interstitialEvents;
    FullscreenAdType::ShowEvents rewardedEvents;
    AdsManager::State ads;

private:
    bi::Engine& engine_;
    bi::ExternalServices& external_;
    bool settings_loaded_ = false;
    std::optional<VantrelSettings> settings_;
    bi::Ref<MainThreadDispatcher> dispatcher_;
    bool launched_ = false;
};

// Adds the package's runtime to `engine` once (later calls return it) and makes it the one the
// facades use. The outside services are the engine's (the stand-ins unless a test put others).
VantrelRuntime& install_services(bi::Engine& engine);

}  // namespace Orvella
