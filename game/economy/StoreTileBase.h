#pragma once
// What a store tile and a character tile share: the item's id and cost, the frames and controls
// that show it locked, owned or picked, and its saved owned and picked state. Each kind names
// its own keys and its own cost label.

#include <vector>

#include "game/economy/StoreStringConstants.h"
#include "platform/core/Component.h"

namespace bi {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class StoreTileBase : public bi::Component {
public:
    int id = 0;    // the item's index in its looks; 0 is owned from the start
    int cost = 0;  // coins, or the unlock level of a character
    std::vector<bi::Ref<bi::Text>> costText;
    bi::Ref<bi::GameObject> pickedFrame;
    bi::Ref<bi::GameObject> ownedFrame;
    bi::Ref<bi::GameObject> lockedFrame;
    bi::Ref<bi::GameObject> item;
    bi::Ref<bi::GameObject> itemDimmed;
    bi::Ref<bi::GameObject> buyButton;
    bi::Ref<bi::GameObject> pickedButton;
    bool owned = false;
    bi::Ref<bi::Button> iconButton;  // the first button in item
    bool picked = false;

    // Shows (and for true saves) whether this tile is its list's picked one.
    void SetPicked(bool v);

    void on_created() override;

    static void reflect(bi::TypeBuilder<StoreTileBase>& t);

protected:
    virtual StoreKeys keys() const = 0;
    // A tap on the icon picks the tile.
    virtual void pick_me() = 0;

    // The first steps of the tile's start: the icon's tap and whether the id is owned.
    void listen_and_read_owned();
    // Appends the id to the owned list.
    void record_owned();
    // The looks for picked, owned or locked; the owned frame is never hidden.
    void show_looks();
};

// A list's pick: every tile but `chosen` is unpicked and shown again; for `chosen`, `announce`
// runs (the list's class-wide event), then it is picked. Owned or not, as a tap asks.
template <class Tile, class Announce>
void pick_among(const std::vector<bi::Ref<Tile>>& tiles, Tile& chosen, Announce&& announce) {
    const bi::Ref<Tile> picked(&chosen);
    for (const auto& tile : tiles) {
        if (!tile) continue;
        if (tile.get() != picked.get()) {
            tile->SetPicked(false);
            tile->UpdateUI();
        } else {
            announce(tile->id);
            if (tile) tile->SetPicked(true);
        }
    }
}
