/*
 * Puts a message on a label, turns its panel on, and leaves a delayed call to turn it off again.
 */
#include "game/levelflow/Toast.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

void Toast::on_created() {
    Instance = this;
}

void Toast::Show(std::string message) {
    if (label) label->text = std::move(message);
    if (panel) panel->set_active(true);
    // Drops the pending hide of an earlier message, which would otherwise cut this one short.
    cancel_invoke("Hide");
    invoke("Hide", seconds);
}

void Toast::Hide() {
    if (panel) panel->set_active(false);
}

void Toast::reflect(bi::TypeBuilder<Toast>& t) {
    t.field("panel", &Toast::panel);
    t.field("label", &Toast::label);
    t.field("seconds", &Toast::seconds);
    t.method("Show", &Toast::Show);
    t.method("Hide", &Toast::Hide);
}
