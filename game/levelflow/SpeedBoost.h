#pragma once
// Marks the player seeker's speed pickup (the seeker handles it).

#include "platform/core/Component.h"

class SpeedBoost : public bi::Component {};
