#pragma once
// Registers every component of the seeking room under its game name.

namespace bi {
class ComponentRegistry;
}

void register_seeking_components(bi::ComponentRegistry& registry);
