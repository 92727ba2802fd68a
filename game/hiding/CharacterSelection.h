#pragma once
// The player hider's look: shows the skin of the picked character ("isPickedAuto"), drives the
// character with that skin's animator, and makes its first renderer the Hider's painted one.
// Follows picks made while the level shows it.

#include <vector>

#include "game/hiding/Selector.h"

class CharacterSelection : public Selector {
public:
    bi::Animator* GetAnimator() override;

    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<CharacterSelection>& t);

private:
    void UpdateCharacter(int id);

    std::vector<bi::Ref<bi::GameObject>> characterSkins;
    bi::Ref<bi::Animator> anim;
};
