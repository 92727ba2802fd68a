#pragma once
// Registers every component type of the level flow under its scene name.

namespace bi {
class ComponentRegistry;
}

void register_levelflow_components(bi::ComponentRegistry& registry);
