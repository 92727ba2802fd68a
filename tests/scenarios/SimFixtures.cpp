/*
 * Gives scripted runs two small components and a probe: one component adds to a saved count, the
 * other moves its object by a joystick's axes, and the probe reports the movers' positions as
 * JSON. The component types are registered with an engine by name, and their reflect functions
 * name the fields and the method that can be reached that way.
 */
#include "tests/scenarios/SimFixtures.h"

#include <nlohmann/json.hpp>

#include "app/sim/StateProbe.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/FixedJoystick.h"

namespace bi {

void TapRecorder::Record() {
    PrefsStore& store = save_store(engine());
    store.set_int(key, store.get_int(key) + 1);
}

void TapRecorder::reflect(TypeBuilder<TapRecorder>& t) {
    t.field("key", &TapRecorder::key);
    t.method("Record", &TapRecorder::Record);
}

void JoystickWalker::on_frame() {
    const FixedJoystick* stick = joystick.get();
    if (!stick) return;
    // Scaled by the frame's time, so the pace does not hang on the frame rate: at speed 3 with the
    // stick at 0.5, a frame of 1/60 s moves 0.025 units.
    const float step = speed * engine().time().delta();
    transform().translate({stick->horizontal() * step, 0, stick->vertical() * step});
}

void JoystickWalker::reflect(TypeBuilder<JoystickWalker>& t) {
    t.field("joystick", &JoystickWalker::joystick);
    t.field("speed", &JoystickWalker::speed);
}

void install_sim_fixtures(Engine& engine) {
    engine.registry().add<TapRecorder>("TapRecorder");
    engine.registry().add<JoystickWalker>("JoystickWalker");
}

void add_fixture_probes(StateProbe& probes) {
    probes.add("walkers", [](Engine& engine) {
        // An object from the start, so a scene without walkers reports {} and not null. Walkers
        // whose objects share a name share a key, and the last one visited wins.
        nlohmann::json out = nlohmann::json::object();
        for (const GameObject* root : engine.scene().roots())
            for (const JoystickWalker* walker :
                 root->get_components_in_children<JoystickWalker>()) {
                const glm::vec3 p = walker->transform().position();
                out[walker->game_object().name()] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
            }
        return out;
    });
}

}  // namespace bi
