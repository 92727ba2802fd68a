/*
 * Owns the package's state for one engine and ties it to that engine's lifetime. install_services
 * creates the runtime and publishes it through Instance, the first loaded scene triggers the
 * start-up, and settings and dispatcher are made on first use. The destructor detaches the ads and
 * the mediation handler before the members go.
 */
#include "services/VantrelRuntime.h"

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "services/AudioLogo.h"
#include "services/Banner.h"
#include "services/BillboardAd.h"
#include "services/EventTracker.h"
#include "services/Interstitial.h"
#include "services/MainThreadDispatcher.h"
#include "services/Rewarded.h"
#include "services/SkipOffsetWorkaround.h"
#include "services/Vantrel.h"

namespace Orvella {

VantrelRuntime::VantrelRuntime(bi::Engine& engine, bi::ExternalServices& external)
    : engine_(engine), external_(external) {}

VantrelRuntime::~VantrelRuntime() {
    EventTracker::Stop(*this);
    // The ad kinds let go of the services while this runtime can still be reached.
    ads._interstitial.reset();
    ads._rewarded.reset();
    ads._banner.reset();
    ads._audioLogo.reset();
    ads._billboard.reset();
    // Removes the handler that Vantrel::InitializeMediation registered with this runtime as its
    // owner.
    external_.mediation->initialized.remove_all_of(this);
}

VantrelSettings* VantrelRuntime::settings() {
    if (!settings_loaded_) {
        // Marked before the load, so a failed load is not tried again and a nested call gets
        // nullptr instead of loading recursively.
        settings_loaded_ = true;
        settings_ = VantrelSettings::load(engine_.assets().content_root(), engine_.log());
    }
    return settings_ ? &*settings_ : nullptr;
}

void VantrelRuntime::use_settings(VantrelSettings settings) {
    // Keeps a later settings() call from loading the file over these values.
    settings_loaded_ = true;
    settings_ = std::move(settings);
}

MainThreadDispatcher& VantrelRuntime::dispatcher() {
    if (MainThreadDispatcher* existing = dispatcher_.get()) return *existing;
    bi::GameObject& object = engine_.scene().create(MainThreadDispatcher::object_name);
    object.keep_across_loads();
    MainThreadDispatcher& made = object.add_component<MainThreadDispatcher>();
    dispatcher_ = &made;
    return made;
}

void VantrelRuntime::on_scene_loaded(bi::Engine&, int) {
    // Later scene loads stop here, so the start-up and the event tracker begin once per runtime.
    if (launched_) return;
    launched_ = true;
    Vantrel::OnFirstSceneLoaded();
    EventTracker::Start();
}

VantrelRuntime& install_services(bi::Engine& engine) {
    VantrelRuntime* runtime = engine.system<VantrelRuntime>();
    const bool first = !runtime;
    if (first) runtime = &engine.add_system<VantrelRuntime>(engine, bi::install_external(engine));
    // Set on every call, so installing on an engine again makes its runtime the current one. It
    // must come before SetOffset, which finds the runtime through Instance.
    VantrelRuntime::Instance = runtime;
    // The package's code is loaded and no scene is yet.
    if (first) SkipOffsetWorkaround::SetOffset();
    return *runtime;
}

}  // namespace Orvella
