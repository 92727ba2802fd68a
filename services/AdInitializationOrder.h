#pragma once
// The order in which the ads manager creates the three ad kinds: three AdType codes of three
// bits each, the first kind in bits 8-6, the second in bits 5-3, the third in bits 2-0.

#include <cstdint>

namespace Orvella {

enum class AdInitializationOrder : uint16_t {
    Inter_Reward_Banner = 161,
    Inter_Banner_Reward = 140,
    Reward_Inter_Banner = 273,
    Reward_Banner_Inter = 266,
    Banner_Inter_Reward = 84,
    Banner_Reward_Inter = 98,
};

}  // namespace Orvella
