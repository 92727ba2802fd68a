#pragma once
// Marks the freeze pickup.

#include "platform/core/Component.h"

class FreezePowerUp : public bi::Component {};
