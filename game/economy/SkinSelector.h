#pragma once
// The look of a store's item on the player's character (the seeker's skin, its weapon, the
// roller): shows the skin of the picked id, drives with that skin's animator, and follows picks
// of its store while enabled.

#include <vector>

#include "game/economy/StoreType.h"
#include "game/hiding/Selector.h"

class SkinSelector : public Selector {
public:
    std::vector<bi::Ref<bi::GameObject>> characterSkins;  // one per item id
    StoreType store = StoreType::SeekerSkin;
    bi::Ref<bi::Animator> anim;

    bi::Animator* GetAnimator() override;

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<SkinSelector>& t);

private:
    void UpdateCharacter(int id, StoreType storeType);
};
