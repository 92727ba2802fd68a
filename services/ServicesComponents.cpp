/*
 * Links component types to the names scene files use; a changed string no longer matches scenes
 * already written with it.
 */
#include "services/ServicesComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "services/AudioLogoAnchor.h"
#include "services/CPButton.h"

namespace Orvella {

void register_services_components(bi::ComponentRegistry& registry) {
    registry.add<AudioLogoAnchor>("AudioLogoAnchor");
    registry.add<CPButton>("CPButton");
}

}  // namespace Orvella
