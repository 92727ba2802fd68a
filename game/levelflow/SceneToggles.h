#pragma once
// Small helpers of the level flow's components for scene references that may be empty: the
// scene is expected to fill them, and an empty one is passed over rather than reached.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace levelflow {

// Shows or hides an object, or the object of a component.
inline void show(const bi::Ref<bi::GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}
template <class T>
void show(const bi::Ref<T>& component, bool shown) {
    if (component) component->game_object().set_active(shown);
}

inline bi::Ref<bi::GameObject> object_of(bi::Component& component) {
    return &component.game_object();
}

// The engine's tweens, installed on first use so that a bare engine still runs the game.
inline bi::TweenSystem& tweens(const bi::Component& component) {
    return bi::install_tween(component.engine());
}

// "{0}/{1}"
inline std::string fraction(int count, int of) {
    return std::to_string(count) + "/" + std::to_string(of);
}

}  // namespace levelflow
