// The game's facts for scripts, added here by whoever knows the part of the game they describe:
// one probe per fact ("level", "score", "stars", "clock", "roster", "wallet", "screen"), each
// reading the game's class-wide instances and answering null while the thing is absent, e.g.
//
//   probes.add("wallet", [](bi::Engine&) -> nlohmann::json {
//       CurrencyManager* wallet = CurrencyManager::Instance.get();
//       return wallet ? nlohmann::json(wallet->TotalAmount()) : nlohmann::json();
//   });
//
// The engine's own facts (frame, time, scene, screens, keys) are taken; see StateProbe.h.

#include "app/sim/GameProbes.h"

#include "app/sim/StateProbe.h"

namespace bi {

void add_game_probes(StateProbe&) {}

}  // namespace bi
