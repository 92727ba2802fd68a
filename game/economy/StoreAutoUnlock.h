#pragma once
// The character list of the character unlocks. Only its pick event is declared so far (the
// character look follows it); the list itself is still to be written.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class StoreAutoUnlock : public bi::Component {
public:
    // Raised with the character id when a character is picked.
    static inline bi::Event<int> OnNewCharacterPicked;
};
