#pragma once
// A marker on computer-controlled characters; it has no behaviour.

#include "platform/core/Component.h"

class BotHiderState : public bi::Component {};
