#pragma once
// Where the package's class-wide state lives: an engine system holding its settings and the
// engine whose log it writes to. The class-wide facades (AdsManager, VantrelLogger) reach it
// through `Instance`, which reads empty once its engine is gone, so they then answer false or
// nothing without touching a stale engine.

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "services/VantrelSettings.h"

namespace bi {
class Engine;
}

namespace Orvella {

class VantrelRuntime : public bi::EngineSystem, public bi::Trackable {
public:
    static inline bi::Ref<VantrelRuntime> Instance;

    explicit VantrelRuntime(bi::Engine& engine) : engine_(engine) {}

    bi::Engine& engine() const { return engine_; }
    VantrelSettings& settings() { return settings_; }

private:
    bi::Engine& engine_;
    VantrelSettings settings_;
};

// Adds the package's runtime to `engine` once (later calls return it) and makes it the one the
// facades use.
VantrelRuntime& install_services(bi::Engine& engine);

}  // namespace Orvella
