#include "services/VantrelRuntime.h"

#include "platform/core/Engine.h"

namespace Orvella {

VantrelSettings* VantrelSettings::Instance() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? &runtime->settings() : nullptr;
}

VantrelRuntime& install_services(bi::Engine& engine) {
    VantrelRuntime* runtime = engine.system<VantrelRuntime>();
    if (!runtime) runtime = &engine.add_system<VantrelRuntime>(engine);
    VantrelRuntime::Instance = runtime;
    return *runtime;
}

}  // namespace Orvella
