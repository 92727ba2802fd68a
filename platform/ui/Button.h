#pragma once
// A button: a press and a release of the pointer on it (on any element of its object or below)
// click it, when it and every CanvasGroup above it are interactable. A click calls, in order,
// the listeners bound by name in scene files and then the handlers the game added to
// `on_click`. The press itself calls the "onPress" listeners, and the pointer going up after
// such a press calls the "onRelease" listeners wherever it is then, so a control held down
// (a spray, a throttle) always hears its end. A tap on a button that is not interactable calls
// its "onRefused" listeners instead, so that a locked control can say why it does nothing.
// Whatever the listeners of one click, press, release or refusal save commits together.
//
// A bound listener names an object, a component type on it and a method registered by name
// with that type (TypeBuilder::method), and passes the method its one argument when it has one:
//   "onClick": [ { "target": "Managers", "component": "GameManager", "method": "StartGame" },
//                { "target": "Managers", "component": "Tutorial", "method": "ShowHint",
//                  "argument": false } ]
// An argument is true or false, a number or a string. A listener whose argument does not fit
// its method (one for a method without a parameter, none or another kind for a method with
// one) refuses the file when it loads; what can only be known at the click (a target that is
// gone, a component or method that is not there) is logged then.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bi {

template <class T>
class TypeBuilder;

struct ClickListener {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    std::optional<std::variant<bool, int, float, std::string>> argument =
        std::nullopt;  // a MethodArgument
};

// Listeners are read by a codec of their own (Button.cpp), which checks their arguments.
template <class T, class>
struct FieldCodec;
template <>
struct FieldCodec<ClickListener, void>;

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ClickListener> click_listeners;
    std::vector<ClickListener> press_listeners;
    std::vector<ClickListener> release_listeners;
    std::vector<ClickListener> refused_listeners;
    Event<> on_click;

    // Its own flag and every group up to its canvas.
    bool is_interactable() const;
    // Calls every listener now, whatever the state (the pointer path checks it). A listener that
    // cannot be reached or fails is logged and the others still run.
    void click();
    void press();
    void release();
    void refuse();

    static void reflect(TypeBuilder<Button>& t);

private:
    void call_all(const std::vector<ClickListener>& listeners, const char* event);
    void call(const ClickListener& listener, const char* event, size_t index);
};

}  // namespace bi
