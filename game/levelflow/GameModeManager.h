#pragma once
// A marker the scene carries; it does nothing.

#include "platform/core/Component.h"

class GameModeManager : public bi::Component {};
