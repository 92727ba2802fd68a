#pragma once
// Stand-ins for the game in scripted-play scenes, until the game's own scenes exist: a component
// whose registered method counts taps in the save store, one that walks its object by the
// joystick, and a probe that reports where the walkers are.

#include <string>

#include "platform/core/Component.h"

namespace bi {

class Engine;
class FixedJoystick;
class StateProbe;
template <class T>
class TypeBuilder;

// "Record" adds one to the save store's int under `key`.
class TapRecorder : public Component {
public:
    std::string key = "taps";

    void Record();
    static void reflect(TypeBuilder<TapRecorder>& t);
};

// Moves its object across the ground (x, z) by the joystick's axes, `speed` units a second.
class JoystickWalker : public Component {
public:
    Ref<FixedJoystick> joystick;
    float speed = 1;

    void on_frame() override;
    static void reflect(TypeBuilder<JoystickWalker>& t);
};

void install_sim_fixtures(Engine& engine);
// "walkers": each live JoystickWalker's object by name, as {"x", "y", "z"}.
void add_fixture_probes(StateProbe& probes);

}  // namespace bi
