#include "platform/ui/Button.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/CanvasGroup.h"

namespace bi {

namespace {

// What one tap saves commits together, so a game killed halfway through its listeners keeps all
// of it or none of it (a level's coins with its completion, a reward with its claim).
template <class F>
void saved_together(Engine& engine, F&& calls) {
    SaveData* save = engine.system<SaveData>();
    if (!save) return calls();
    PrefsStore::Batch batch(save->store());
    calls();
    batch.commit();
}

// Why a listener's argument does not fit the method it names; empty when it fits, and when the
// method is not there at all (that is the click's to report).
std::string argument_mismatch(const ClickListener& listener, const TypeInfo& type) {
    const bool plain = type.methods.count(listener.method) > 0;
    const auto with = type.methods_with_argument.find(listener.method);
    const std::string method = listener.component + "." + listener.method;
    if (!listener.argument) {
        if (plain || with == type.methods_with_argument.end()) return {};
        return method + " takes " + std::string(argument_kind(with->second.parameter)) +
               "; the listener gives no \"argument\"";
    }
    const std::string given = std::string(argument_kind(listener.argument->index()));
    if (with != type.methods_with_argument.end()) {
        if (argument_fits(*listener.argument, with->second.parameter)) return {};
        return method + " takes " + std::string(argument_kind(with->second.parameter)) +
               "; the listener passes " + given;
    }
    return plain ? method + " takes no argument; the listener passes " + given : std::string();
}

bool read_argument(const Json& j, MethodArgument& out, ReadContext& ctx) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer() && j >= std::numeric_limits<int>::min() &&
             j <= std::numeric_limits<int>::max())
        out = j.get<int>();
    else if (j.is_number_float())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else
        return ctx.fail("expected true or false, a number (an integer within 32 bits) or a string");
    return true;
}

}  // namespace

template <>
struct FieldCodec<ClickListener, void> {
    static bool read(const Json& j, ClickListener& out, ReadContext& ctx) {
        if (!j.is_object()) return ctx.fail("expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext::Scope at(ctx, it.key());
            const Json& v = it.value();
            if (it.key() == "component") {
                if (!FieldCodec<std::string>::read(v, out.component, ctx)) return false;
            } else if (it.key() == "method") {
                if (!FieldCodec<std::string>::read(v, out.method, ctx)) return false;
            } else if (it.key() == "argument") {
                MethodArgument argument;
                if (!read_argument(v, argument, ctx)) return false;
                out.argument = std::move(argument);
            } else if (it.key() == "target") {
                if (v.is_null())
                    out.target.reset();
                else if (!v.is_string())
                    return ctx.fail("expected an object path or null");
            } else {
                return ctx.fail("unknown field \"" + it.key() + "\"");
            }
        }
        // The check needs the registry, which the engine of the target reaches; it runs when the
        // target is bound, at the listener's place in the file. The listener stays where it is:
        // the vector codec sizes its array before reading.
        const auto target = j.find("target");
        if (target != j.end() && target->is_string())
            ctx.defer_ref(target->get<std::string>(), [&out](GameObject& object, std::string& why) {
                out.target = Ref<GameObject>(&object);
                const TypeInfo* type = object.engine().registry().find(out.component);
                const std::string mismatch = type ? argument_mismatch(out, *type) : std::string();
                if (mismatch.empty()) return true;
                why = "does not fit the listener: " + mismatch;  // follows the target's path
                return false;
            });
        return true;
    }
    static void copy(const ClickListener& src, ClickListener& dst, const CloneMap& map) {
        FieldCodec<Ref<GameObject>>::copy(src.target, dst.target, map);
        dst.component = src.component;
        dst.method = src.method;
        dst.argument = src.argument;
    }
};

bool Button::is_interactable() const {
    return interactable && CanvasGroup::effect_on(game_object()).interactable;
}

void Button::click() {
    saved_together(engine(), [&] {
        call_all(click_listeners, "click");
        guarded(engine().log(), this, "onClick", [&] { on_click.raise(); });
    });
}

void Button::press() {
    saved_together(engine(), [&] { call_all(press_listeners, "press"); });
}

void Button::release() {
    saved_together(engine(), [&] { call_all(release_listeners, "release"); });
}

void Button::refuse() {
    saved_together(engine(), [&] { call_all(refused_listeners, "refused tap"); });
}

void Button::call_all(const std::vector<ClickListener>& listeners, const char* event) {
    // A listener may destroy this button or change the list: walk a copy, and stop when the
    // button is gone.
    const Ref<Button> self(this);
    const std::vector<ClickListener> calls = listeners;
    for (size_t i = 0; i < calls.size() && self; ++i) call(calls[i], event, i);
}

void Button::call(const ClickListener& listener, const char* event, size_t index) {
    Log& log = engine().log();
    const std::string where = "Button on '" + game_object().path() + "': " + event + " listener " +
                              std::to_string(index) + ": ";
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
    // Listeners made in code meet the check here.
    if (const std::string why = argument_mismatch(listener, *type); !why.empty()) {
        log.error(where + why);
        return;
    }
    const auto plain = type->methods.find(listener.method);
    const auto with_argument = type->methods_with_argument.find(listener.method);
    if (listener.argument ? with_argument == type->methods_with_argument.end()
                          : plain == type->methods.end()) {
        log.error(where + listener.component + " has no method named '" + listener.method + "'");
        return;
    }
    guarded(log, component, listener.method, [&] {
        if (listener.argument)
            with_argument->second.call(*component, *listener.argument);
        else
            plain->second(*component);
    });
}

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::click_listeners);
    t.field("onPress", &Button::press_listeners);
    t.field("onRelease", &Button::release_listeners);
    t.field("onRefused", &Button::refused_listeners);
}

}  // namespace bi
