#pragma once
// Registers every component of the hiding room under its game name.

namespace bi {
class ComponentRegistry;
}

void register_hiding_components(bi::ComponentRegistry& registry);
