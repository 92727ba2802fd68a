#pragma once
// Says once, ever, what a pickup or a puddle does: the first time the player's character comes
// within `distance` of one of its kind, the toast shows `message` and the save keeps `key`, so
// no later level says it again.

#include <string>

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class FirstTimeHint : public bi::Component {
public:
    std::string key;
    std::string message;
    float distance = 3.5f;  // metres, across the floor

    void on_play_begins() override;
    void on_frame() override;

    static void reflect(bi::TypeBuilder<FirstTimeHint>& t);

private:
    bool said_ = false;
};
