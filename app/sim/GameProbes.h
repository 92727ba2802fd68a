#pragma once
// The game's facts in the state dump that scripts read (see StateProbe.h).

namespace bi {

class StateProbe;

void add_game_probes(StateProbe& probes);

}  // namespace bi
