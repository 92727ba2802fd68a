#pragma once
// Marks the spin pickup.

#include "platform/core/Component.h"

class SpinPowerUp : public bi::Component {};
