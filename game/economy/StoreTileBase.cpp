/*
 * Holds the state and looks shared by both kinds of tile. At start a tile reads its owned flag
 * from the save; later a pick runs SetPicked, which switches the pick's own parts, and show_looks
 * then draws the whole state of the unpicked tiles.
 */
#include "game/economy/StoreTileBase.h"

#include <algorithm>
#include <string>

#include "game/economy/OwnedList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
void show(const bi::Ref<bi::GameObject>& object, bool active) {
    if (object) object->set_active(active);
}
}  // namespace

// A tile without an item has no icon button, and so cannot be picked by a tap.
void StoreTileBase::on_created() {
    iconButton = item ? item->get_component_in_children<bi::Button>(true) : nullptr;
}

// Adds a click listener on every call, so it belongs in the tile's start, once. The Ref makes a
// tap do nothing once the tile is gone.
void StoreTileBase::listen_and_read_owned() {
    if (iconButton) {
        const bi::Ref<StoreTileBase> self(this);
        iconButton->on_click.add(this, 0, [self] {
            if (self) self.get()->pick_me();
        });
    }
    const StoreKeys k = keys();
    const std::vector<int> ids = economy::read_owned_ids(engine(), k.count, k.list);
    owned = std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The save and the live flag change together, because some callers read one and some the other.
void StoreTileBase::record_owned() {
    const StoreKeys k = keys();
    economy::append_owned_id(engine(), k.count, k.list, id);
    owned = true;
}

void StoreTileBase::SetPicked(bool v) {
    // A locked tile may have been the pick, which hid its lock; the lock returns here before a new
    // pick hides it again.
    if (!owned) show(lockedFrame, true);
    if (v) {
        bi::save_store(engine()).set_int(keys().picked, id);
        show(lockedFrame, false);
        show(itemDimmed, false);
    }
    picked = v;
    show(pickedButton, v);
    show(pickedFrame, v);
    show(item, v);  // the list's UpdateUI of each tile shows the icon again
}

// Picked is tested before owned, so a picked tile looks picked even when it is not owned. The
// other two branches leave the picked frame and button alone; SetPicked(false) must have hidden
// them.
void StoreTileBase::show_looks() {
    if (picked) {
        show(lockedFrame, false);
        show(pickedFrame, true);
        show(buyButton, false);
        show(pickedButton, true);
        show(itemDimmed, false);
        show(item, true);
    } else if (owned) {
        show(lockedFrame, false);
        show(ownedFrame, true);
        show(buyButton, false);
        show(itemDimmed, false);
        show(item, true);
    } else {
        show(buyButton, true);
        show(lockedFrame, true);
        show(item, true);
        show(itemDimmed, true);
    }
}

void StoreTileBase::reflect(bi::TypeBuilder<StoreTileBase>& t) {
    t.field("id", &StoreTileBase::id);
    t.field("cost", &StoreTileBase::cost);
    t.field("costText", &StoreTileBase::costText);
    t.field("pickedFrame", &StoreTileBase::pickedFrame);
    t.field("ownedFrame", &StoreTileBase::ownedFrame);
    t.field("lockedFrame", &StoreTileBase::lockedFrame);
    t.field("item", &StoreTileBase::item);
    t.field("itemDimmed", &StoreTileBase::itemDimmed);
    t.field("buyButton", &StoreTileBase::buyButton);
    t.field("pickedButton", &StoreTileBase::pickedButton);
    t.field("owned", &StoreTileBase::owned);
    t.field("picked", &StoreTileBase::picked);
}
