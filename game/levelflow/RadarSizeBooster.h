#pragma once
// Marks the player seeker's radar pickup (the seeker handles it).

#include "platform/core/Component.h"

class RadarSizeBooster : public bi::Component {};
