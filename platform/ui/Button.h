#pragma once
// A button: a press and a release of the pointer on it (on any element of its object or below)
// click it, when it and every CanvasGroup above it are interactable. A click calls, in order,
// the listeners bound by name in scene files and then the handlers the game added to
// `on_click`.
//
// A bound listener names an object, a component type on it and a method registered by name
// with that type (TypeBuilder::method):
//   "onClick": [ { "target": "Managers", "component": "GameManager", "method": "StartGame" } ]

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bi {

template <class T>
class FieldBuilder;
template <class T>
class TypeBuilder;

struct ClickListener {
    Ref<GameObject> target;
    std::string component;
    std::string method;

    static void reflect(FieldBuilder<ClickListener>& f);
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ClickListener> click_listeners;
    Event<> on_click;

    // Its own flag and every group up to its canvas.
    bool is_interactable() const;
    // Calls every listener now, whatever the state (the pointer path checks it). A listener that
    // cannot be reached or fails is logged and the others still run.
    void click();

    static void reflect(TypeBuilder<Button>& t);

private:
    void call(const ClickListener& listener, size_t index);
};

}  // namespace bi
