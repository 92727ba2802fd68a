// A saved roller id without pictures (a damaged save) is logged and the pictures left as they are.

#include "game/economy/RollerCustomization.h"

#include <string>

#include "game/economy/StoreStringConstants.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"

void RollerData::reflect(bi::FieldBuilder<RollerData>& f) {
    f.field("roller", &RollerData::roller);
    f.field("overlay", &RollerData::overlay);
    f.field("stand", &RollerData::stand);
}

// Runs once when play begins, so a roller picked later does not change these pictures by itself.
void RollerCustomization::on_play_begins() {
    rollerSelectedID = bi::save_store(engine()).get_int(StoreStringConstants::IsPickedRoller, 0);
    // An empty list rejects even the default id 0. The negative test comes first, so the cast to
    // size_t only sees valid values.
    if (rollerSelectedID < 0 || size_t(rollerSelectedID) >= rollerData.size()) {
        engine().log().warning("RollerCustomization on " + game_object().path() +
                               ": no pictures for roller " + std::to_string(rollerSelectedID));
        return;
    }
    const RollerData& data = rollerData[size_t(rollerSelectedID)];
    // A roller without a drum picture keeps the one already on the image; the stand below follows
    // the same rule.
    if (data.roller && roller) roller->sprite = data.roller;
    if (overlay) {
        if (data.overlay)
            overlay->sprite = data.overlay;
        else
            overlay->game_object().set_active(false);
    }
    if (data.stand && stand) stand->sprite = data.stand;
}

void RollerCustomization::reflect(bi::TypeBuilder<RollerCustomization>& t) {
    t.field("rollerData", &RollerCustomization::rollerData);
    t.field("roller", &RollerCustomization::roller);
    t.field("overlay", &RollerCustomization::overlay);
    t.field("stand", &RollerCustomization::stand);
    t.field("rollerSelectedID", &RollerCustomization::rollerSelectedID);
}
