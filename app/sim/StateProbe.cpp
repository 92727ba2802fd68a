/*
 * Builds the JSON object that scripts read by calling a list of named functions on the engine.
 * Callers register the functions through add, add_engine_probes supplies the engine's own, and
 * dump calls them in the order they were added. Nothing is kept between dumps, so each one shows
 * the engine as it is at that moment.
 */
#include "app/sim/StateProbe.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Canvas.h"

namespace bi {

namespace {

using Json = nlohmann::json;

// The interface laid over the screen; canvases standing in the world (health bars over every
// character) are part of the scene, not screens.
Json screens(Engine& engine) {
    // Starts as an object, so an engine without canvases yields {} and not null.
    Json out = Json::object();
    for (const GameObject* root : engine.scene().roots())
        for (const Canvas* canvas : root->get_components_in_children<Canvas>(true)) {
            if (canvas->world_space()) continue;
            for (const Transform* child : canvas->transform().children()) {
                const GameObject& screen = child->game_object();
                if (screen.destroy_pending()) continue;
                Json& visible = out[screen.name()];
                // A name met for the first time is null here, and get<bool>() would throw on it,
                // hence the type test. The "or" makes the order of canvases irrelevant: a Shop
                // shown under one and hidden under another is true.
                visible =
                    (visible.is_boolean() && visible.get<bool>()) || screen.active_in_hierarchy();
            }
        }
    return out;
}

Json keys(Engine& engine) {
    const PrefsStore& store = save_store(engine);
    Json out = Json::object();
    for (const PrefEntry& entry : store.keys()) {
        // Numbers go through the typed getters so that they land in the JSON as numbers, which a
        // script can then order with < and >.
        switch (entry.type) {
            case PrefType::int_value:
                out[entry.key] = store.get_int(entry.key);
                break;
            case PrefType::float_value:
                out[entry.key] = store.get_float(entry.key);
                break;
            case PrefType::string_value:
                out[entry.key] = entry.value;
                break;
        }
    }
    return out;
}

}  // namespace

void StateProbe::add(std::string name, Read read) {
    if (name.empty() || has(name))
        throw std::invalid_argument("state probe \"" + name + "\": " +
                                    (name.empty() ? "a probe needs a name" : "the name is taken"));
    probes_.emplace_back(std::move(name), std::move(read));
}

bool StateProbe::has(std::string_view name) const {
    for (const auto& [taken, read] : probes_)
        if (taken == name) return true;
    return false;
}

Json StateProbe::dump(Engine& engine) const {
    Json out = Json::object();
    for (const auto& [name, read_probe] : probes_) {
        // The member is made before the read, so a script asking for a failed probe finds null
        // instead of a missing name.
        Json& value = out[name];
        // clang 14 cannot capture a structured binding: the lambda takes the function itself.
        const Read& read = read_probe;
        if (!guarded(engine.log(), nullptr, "state probe \"" + name + "\"",
                     [&] { value = read(engine); }))
            value = nullptr;
    }
    return out;
}

// Uses up six names. Calling this twice on one StateProbe, or adding another probe called "time",
// throws from add.
void add_engine_probes(StateProbe& probes) {
    probes.add("frame", [](Engine& e) { return Json(e.time().frame_count()); });
    probes.add("time", [](Engine& e) { return Json(e.time().time()); });
    probes.add("unscaled_time", [](Engine& e) { return Json(e.time().unscaled_time()); });
    probes.add("scene", [](Engine& e) { return Json(e.scenes().active_index()); });
    probes.add("screens", screens);
    probes.add("keys", keys);
}

}  // namespace bi
