#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/ui/CanvasGroup.h"

namespace bi {

void ClickListener::reflect(FieldBuilder<ClickListener>& f) {
    f.field("target", &ClickListener::target);
    f.field("component", &ClickListener::component);
    f.field("method", &ClickListener::method);
}

bool Button::is_interactable() const {
    return interactable && CanvasGroup::effect_on(game_object()).interactable;
}

void Button::click() {
    for (size_t i = 0; i < click_listeners.size(); ++i) call(click_listeners[i], i);
    guarded(engine().log(), this, "onClick", [&] { on_click.raise(); });
}

void Button::call(const ClickListener& listener, size_t index) {
    Log& log = engine().log();
    const std::string where =
        "Button on '" + game_object().path() + "': click listener " + std::to_string(index) + ": ";
    GameObject* target = listener.target.get();
    if (!target) {
        log.error(where + "the target object is missing or destroyed");
        return;
    }
    const TypeInfo* type = engine().registry().find(listener.component);
    Component* component = nullptr;
    for (Component* c : target->get_components<Component>())
        if (type && c->type_info() == type) {
            component = c;
            break;
        }
    if (!component) {
        log.error(where + "'" + target->path() + "' has no component '" + listener.component + "'");
        return;
    }
    auto method = type->methods.find(listener.method);
    if (method == type->methods.end()) {
        log.error(where + listener.component + " has no method named '" + listener.method + "'");
        return;
    }
    guarded(log, component, listener.method, [&] { method->second(*component); });
}

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::click_listeners);
}

}  // namespace bi
