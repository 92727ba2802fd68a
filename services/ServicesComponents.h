#pragma once
// Registers the package's components that scene files may place, under their own names.

namespace bi {
class ComponentRegistry;
}

namespace Orvella {

void register_services_components(bi::ComponentRegistry& registry);

}  // namespace Orvella
