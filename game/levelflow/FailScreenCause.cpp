/*
 * Chooses one of three pairs of title and text whenever the screen is enabled, asking
 * PlayerManager which side the player is on and, for a hider, whether they were caught. An empty
 * string is written like any other.
 */
#include "game/levelflow/FailScreenCause.h"

#include "game/levelflow/PlayerSide.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

void FailScreenCause::on_enabled() {
    // Without a PlayerManager both flags are false, and the time-up pair is shown.
    const bool seeking = PlayerManager::Instance && !PlayerManager::Instance->isHider;
    const bool caught =
        !seeking && PlayerManager::Instance && PlayerManager::Instance->player_caught();
    if (title) title->text = seeking ? seekTimeUpTitle : caught ? caughtTitle : timeUpTitle;
    if (text) text->text = seeking ? seekTimeUpText : caught ? caughtText : timeUpText;
}

void FailScreenCause::reflect(bi::TypeBuilder<FailScreenCause>& t) {
    t.field("title", &FailScreenCause::title);
    t.field("text", &FailScreenCause::text);
    t.field("caughtTitle", &FailScreenCause::caughtTitle);
    t.field("caughtText", &FailScreenCause::caughtText);
    t.field("timeUpTitle", &FailScreenCause::timeUpTitle);
    t.field("timeUpText", &FailScreenCause::timeUpText);
    t.field("seekTimeUpTitle", &FailScreenCause::seekTimeUpTitle);
    t.field("seekTimeUpText", &FailScreenCause::seekTimeUpText);
}
