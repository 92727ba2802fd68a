#pragma once
// A prop that slides to a local position and back (in-out exponential ease, twice
// `tweenDuration` in all), at the start and whenever the player steps on it at rest.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class Trigger : public bi::Component {
public:
    glm::vec3 target{0};
    float tweenDuration = 1;
    bool isMoving = false;

    void on_play_begins() override;
    void on_trigger_enter(bi::Collider& other) override;

    static void reflect(bi::TypeBuilder<Trigger>& t);

private:
    void Tween();
};
