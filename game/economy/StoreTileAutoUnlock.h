#pragma once
// One character of the character list: "Level {0}" until the player has completed more levels
// than its cost, then owned for good (not picked by itself); a tap on its icon picks it.

#include "game/economy/StoreTileBase.h"

class StoreTileAutoUnlock : public StoreTileBase {
public:
    void UpdateUI();
    // Owns the character; with `v` it also becomes the pick.
    void Unlock(bool v);

    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<StoreTileAutoUnlock>& t);

protected:
    StoreKeys keys() const override;
    void pick_me() override;
};
