#pragma once
// Registers every component of the economy room under its game name.

namespace bi {
class ComponentRegistry;
}

void register_economy_components(bi::ComponentRegistry& registry);
