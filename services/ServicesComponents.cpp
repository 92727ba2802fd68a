#include "services/ServicesComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "services/CPButton.h"

namespace Orvella {

void register_services_components(bi::ComponentRegistry& registry) {
    registry.add<CPButton>("CPButton");
}

}  // namespace Orvella
